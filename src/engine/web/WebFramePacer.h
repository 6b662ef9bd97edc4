#pragma once
// Which of the browser's animation frames run a game frame. The browser paints
// at the display's rate (60, 90, 120 Hz...); a screen that asks for 30 frames a
// second runs on every other 60 Hz frame. The schedule stays anchored like the
// SDL backend's, so the rate is right on average; a frame that comes late (a
// hidden tab, a slow step) starts the schedule again instead of running a burst.

class WebFramePacer {
public:
    // Animation frames come within this much before the scheduled time and still
    // count: their timestamps jitter around the display's period.
    static constexpr double EARLY_SECONDS = 0.004;

    // Whether the animation frame at now (seconds) runs the next game frame.
    bool Due(double now, int targetFrameRate) const {
        return targetFrameRate <= 0 || next_ == 0 || now >= next_ - EARLY_SECONDS;
    }

    // Records that a game frame ran at now.
    void Ran(double now, int targetFrameRate) {
        if (targetFrameRate <= 0) {
            next_ = 0;
            return;
        }
        const double period = 1.0 / targetFrameRate;
        if (next_ == 0 || now > next_ + period)
            next_ = now;
        next_ += period;
    }

private:
    double next_ = 0;
};
