#pragma once
// Seconds of the engine's game clock (scaled time since the engine started),
// behind an interface so tests of the advert throttle can set the time.

class Engine;

class IGameClock {
public:
    virtual ~IGameClock() = default;
    virtual double Seconds() const = 0;
};

class EngineGameClock : public IGameClock {
public:
    explicit EngineGameClock(const Engine& engine) : engine_(engine) {}
    double Seconds() const override;

private:
    const Engine& engine_;
};

// A clock that only moves when told to.
class ManualGameClock : public IGameClock {
public:
    double Seconds() const override { return now; }
    double now = 0;
};
