#pragma once
// The page's events as the engine's input events, the way the SDL backend
// reports them: the mouse as pointer events (left button only), fingers (and
// pens) as touches with their pointer ids, positions in canvas units; Escape and
// the browser's back as "back", the other keys by the SDL backend's names, and
// printable characters as Text as well (Cyrillic too). A hidden page or a window
// that loses focus cancels the fingers still down.
//
// The page's script only queues what it saw (WebBackend.js); the queue arrives
// here as text, one record per event, so all the decisions are plain C++.

#include "engine/Backend.h"
#include "engine/web/WebCanvasMap.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One event as the page's script saw it. Positions are device pixels from the
// canvas element's top-left corner.
struct WebRawEvent {
    enum class Type { Down, Move, Up, Cancel, Wheel, Key, Hidden, Shown, Blur, Back };
    Type type = Type::Move;
    std::string pointer;  // "mouse", "touch" or "pen"
    int64_t id = 0;       // the pointer's id
    Vec2 position;
    int button = 0;       // the mouse button of a down or up (0 is the left one)
    Vec2 delta;           // wheel deltas as the browser gives them
    int deltaMode = 0;    // 0 pixels, 1 lines, 2 pages
    bool ctrl = false, meta = false, alt = false, repeat = false;
    std::string key;      // KeyboardEvent.key
    std::string code;     // KeyboardEvent.code
};

// The record and field separators of the queue's text.
inline constexpr char WEB_EVENT_END = '\x1e';
inline constexpr char WEB_EVENT_FIELD = '\x1f';

namespace webinput {

inline std::vector<std::string_view> Split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == by) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

inline bool Number(std::string_view s, double& out) {
    if (s.empty() || s.size() > 40) return false;
    const std::string text(s);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && out == out && out > -1e9 && out < 1e9;
}

inline bool TypeNamed(std::string_view name, WebRawEvent::Type& type) {
    using T = WebRawEvent::Type;
    static constexpr std::pair<std::string_view, T> names[] = {
        {"down", T::Down}, {"move", T::Move},     {"up", T::Up},       {"cancel", T::Cancel}, {"wheel", T::Wheel},
        {"key", T::Key},   {"hidden", T::Hidden}, {"shown", T::Shown}, {"blur", T::Blur},     {"back", T::Back}};
    for (const auto& [n, t] : names)
        if (n == name) {
            type = t;
            return true;
        }
    return false;
}

// Code points of a UTF-8 string; -1 when it is not well-formed.
inline int CountCodePoints(std::string_view s, char32_t* first = nullptr) {
    int count = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return -1;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (count == 0 && first) *first = cp;
        ++count;
        i += n;
    }
    return count;
}

}  // namespace webinput

// The queue's text as events: "type pointer id x y button dx dy mode flags key code",
// fields split by WEB_EVENT_FIELD, records ended by WEB_EVENT_END; flags add
// 1 ctrl, 2 meta, 4 alt, 8 repeat. A record that does not read is skipped.
inline std::vector<WebRawEvent> ParseWebEvents(std::string_view text) {
    std::vector<WebRawEvent> events;
    for (std::string_view record : webinput::Split(text, WEB_EVENT_END)) {
        if (record.empty()) continue;
        const std::vector<std::string_view> f = webinput::Split(record, WEB_EVENT_FIELD);
        WebRawEvent e;
        double n[8];
        if (f.size() != 12 || !webinput::TypeNamed(f[0], e.type)) continue;
        bool numbers = true;
        for (size_t i = 0; i < 8; ++i) numbers = numbers && webinput::Number(f[2 + i], n[i]);
        if (!numbers) continue;
        e.pointer = f[1];
        e.id = int64_t(n[0]);
        e.position = {float(n[1]), float(n[2])};
        e.button = int(n[3]);
        e.delta = {float(n[4]), float(n[5])};
        e.deltaMode = int(n[6]);
        const int flags = int(n[7]);
        e.ctrl = flags & 1;
        e.meta = flags & 2;
        e.alt = flags & 4;
        e.repeat = flags & 8;
        e.key = f[10];
        e.code = f[11];
        events.push_back(std::move(e));
    }
    return events;
}

// The SDL backend's name of a key: "back", "Return", "BackSpace", "Tab", "Space",
// arrows as "Left"..., letters and digits of the key's place on the keyboard in
// lower case (so "a" on a Russian layout too); other keys keep the browser's name.
inline std::string WebKeyName(std::string_view key, std::string_view code) {
    static constexpr std::pair<std::string_view, std::string_view> named[] = {
        {"Escape", "back"},   {"Esc", "back"},         {"BrowserBack", "back"}, {"GoBack", "back"},
        {"Enter", "Return"},  {"Backspace", "BackSpace"}, {"Tab", "Tab"},      {" ", "Space"},
        {"Spacebar", "Space"}, {"Delete", "Delete"},   {"ArrowLeft", "Left"},   {"ArrowRight", "Right"},
        {"ArrowUp", "Up"},    {"ArrowDown", "Down"},   {"Home", "Home"},        {"End", "End"}};
    for (const auto& [from, to] : named)
        if (key == from) return std::string(to);
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return std::string(1, char(code[3] - 'A' + 'a'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return std::string(1, code[5]);
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return std::string(1, char(key[0] - 'A' + 'a'));
    return std::string(key);
}

// The text a key press types: one printable character with no Ctrl or Meta held
// (Ctrl with Alt is AltGr on some keyboards and types), else nothing.
inline std::string WebTypedText(const WebRawEvent& e) {
    if (e.meta || (e.ctrl && !e.alt)) return {};
    char32_t cp = 0;
    if (webinput::CountCodePoints(e.key, &cp) != 1) return {};
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return {};
    return e.key;
}

// Wheel steps the way SDL counts them: one notch is one step, up and right positive.
inline Vec2 WebWheelSteps(Vec2 delta, int deltaMode) {
    const float perStep = deltaMode == 0 ? 100.0f : deltaMode == 1 ? 3.0f : 1.0f;
    return {delta.x / perStep, -delta.y / perStep};
}

class WebInput {
public:
    // Appends the events one page event stands for (often none).
    void Translate(const WebRawEvent& e, const WebCanvasMapping& map, std::vector<InputEvent>& out) {
        using T = WebRawEvent::Type;
        const Vec2 pos = map.FromPixels(e.position);
        switch (e.type) {
            case T::Down:
            case T::Move:
            case T::Up:
            case T::Cancel:
                if (e.pointer == "mouse")
                    Mouse(e, pos, out);
                else
                    Finger(e, pos, out);
                return;
            case T::Wheel: {
                InputEvent ev = Event(InputKind::Wheel, pos);
                ev.wheel = WebWheelSteps(e.delta, e.deltaMode);
                ev.ctrl = e.ctrl;
                out.push_back(ev);
                return;
            }
            case T::Key: {
                InputEvent ev = Event(InputKind::Key);
                ev.key = WebKeyName(e.key, e.code);
                if (e.repeat && ev.key == "back") return;
                ev.ctrl = e.ctrl;
                out.push_back(ev);
                if (std::string text = WebTypedText(e); !text.empty()) {
                    InputEvent typed = Event(InputKind::Text);
                    typed.key = std::move(text);
                    out.push_back(typed);
                }
                return;
            }
            case T::Back: {
                InputEvent ev = Event(InputKind::Key);
                ev.key = "back";
                out.push_back(ev);
                return;
            }
            case T::Hidden:
                CancelTouches(out);
                out.push_back(Event(InputKind::WindowHidden));
                return;
            case T::Shown: out.push_back(Event(InputKind::WindowShown)); return;
            case T::Blur: CancelTouches(out); return;
        }
    }

    // Fingers down now, at their last positions (canvas units).
    const std::map<int64_t, Vec2>& Fingers() const { return fingers_; }

private:
    static InputEvent Event(InputKind kind, Vec2 position = {}) {
        InputEvent ev;
        ev.kind = kind;
        ev.position = position;
        return ev;
    }

    static void Mouse(const WebRawEvent& e, Vec2 pos, std::vector<InputEvent>& out) {
        using T = WebRawEvent::Type;
        InputKind kind = InputKind::PointerMove;
        if (e.type == T::Down || e.type == T::Up) {
            if (e.button != 0) return;
            kind = e.type == T::Down ? InputKind::PointerDown : InputKind::PointerUp;
        } else if (e.type == T::Cancel) {
            return;  // a mouse is not canceled; its button still comes up
        }
        InputEvent ev = Event(kind, pos);
        ev.ctrl = e.ctrl;
        out.push_back(ev);
    }

    void Finger(const WebRawEvent& e, Vec2 pos, std::vector<InputEvent>& out) {
        using T = WebRawEvent::Type;
        InputKind kind = InputKind::TouchMoved;
        if (e.type == T::Down) {
            kind = InputKind::TouchBegan;
            fingers_[e.id] = pos;
        } else if (e.type == T::Move) {
            auto it = fingers_.find(e.id);
            if (it == fingers_.end()) return;  // a pen hovering, or a finger already canceled
            it->second = pos;
        } else {
            kind = e.type == T::Up ? InputKind::TouchEnded : InputKind::TouchCanceled;
            if (fingers_.erase(e.id) == 0) return;
        }
        InputEvent ev = Event(kind, pos);
        ev.touchId = e.id;
        out.push_back(ev);
    }

    void CancelTouches(std::vector<InputEvent>& out) {
        for (const auto& [id, position] : fingers_) {
            InputEvent ev = Event(InputKind::TouchCanceled, position);
            ev.touchId = id;
            out.push_back(ev);
        }
        fingers_.clear();
    }

    std::map<int64_t, Vec2> fingers_;
};
