/*
 * Maps one SDL event at a time to input events appended to the caller's list, converting pointer
 * and touch positions to canvas units with the mapping passed in. Mouse, wheel, key and text
 * events stand on their own, while fingers depend on the map of those currently down: a press adds
 * an entry, and a motion or release counts only while that entry exists. Hiding the window or
 * losing focus empties the map with cancel events, so what SDL still sends for those fingers is
 * ignored until they press again.
 */
#include "engine/sdl/SdlInput.h"

#include <cctype>

namespace {

bool CtrlHeld(Uint16 mod) { return (mod & KMOD_CTRL) != 0; }

InputEvent Event(InputKind kind, Vec2 position = {}) {
    InputEvent ev;
    ev.kind = kind;
    ev.position = position;
    return ev;
}

}  // namespace

std::string SdlKeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return "back";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Return";
        case SDLK_BACKSPACE: return "BackSpace";
        case SDLK_TAB: return "Tab";
        case SDLK_SPACE: return "Space";
        case SDLK_DELETE: return "Delete";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        case SDLK_HOME: return "Home";
        case SDLK_END: return "End";
        default: break;
    }
    // SDL uses the ASCII value as the keycode of these keys, so the cast gives the character
    // itself: SDLK_a is 97 and becomes "a". Shift does not change a keycode, so letters stay in
    // lower case.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return std::string(1, static_cast<char>(key));
    return SDL_GetKeyName(key);
}

void SdlInput::CancelTouches(std::vector<InputEvent>& out) {
    for (const auto& [id, position] : fingers_) {
        InputEvent ev = Event(InputKind::TouchCanceled, position);
        ev.touchId = static_cast<int64_t>(id);
        out.push_back(ev);
    }
    // Emptied once every finger is reported: a later SDL_FINGERUP then finds no entry to erase, so
    // a canceled touch is not ended a second time.
    fingers_.clear();
}

void SdlInput::Translate(const SDL_Event& e, const SdlCanvasMapping& map, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A finger is reported once, as a touch; SDL's mouse copy of it is dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            InputEvent ev = Event(e.type == SDL_MOUSEBUTTONDOWN ? InputKind::PointerDown : InputKind::PointerUp,
                                  map.FromPoints(float(e.button.x), float(e.button.y)));
            // SDL's mouse events carry no modifier keys, so the state is asked for at the time of
            // translation.
            ev.ctrl = CtrlHeld(SDL_GetModState());
            out.push_back(ev);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            InputEvent ev = Event(InputKind::PointerMove, map.FromPoints(float(e.motion.x), float(e.motion.y)));
            ev.ctrl = CtrlHeld(SDL_GetModState());
            out.push_back(ev);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports reversed signs; multiplying by -1 undoes that, so preciseY
            // 1.5 becomes -1.5.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent ev = Event(InputKind::Wheel, map.FromPoints(float(e.wheel.mouseX), float(e.wheel.mouseY)));
            ev.wheel = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            ev.ctrl = CtrlHeld(SDL_GetModState());
            out.push_back(ev);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they become window pixels
            // first: x 0.5 in a window 1920 pixels wide is 960, and with an offset of 160 and a
            // scale of 2 that is canvas x 400.
            const Vec2 pos = map.FromPixels({e.tfinger.x * map.windowPixels.x, e.tfinger.y * map.windowPixels.y});
            InputKind kind = InputKind::TouchMoved;
            if (e.type == SDL_FINGERDOWN) {
                kind = InputKind::TouchBegan;
                fingers_[e.tfinger.fingerId] = pos;
            } else if (e.type == SDL_FINGERUP) {
                kind = InputKind::TouchEnded;
                if (fingers_.erase(e.tfinger.fingerId) == 0) return;  // already canceled
            } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                // The last position is kept because CancelTouches has no event of its own to take
                // one from.
                it->second = pos;
            } else {
                return;
            }
            InputEvent ev = Event(kind, pos);
            ev.touchId = static_cast<int64_t>(e.tfinger.fingerId);
            out.push_back(ev);
            return;
        }
        case SDL_KEYDOWN: {
            InputEvent ev = Event(InputKind::Key);
            ev.key = SdlKeyName(e.key.keysym.sym);
            // Holding the back key counts as one press; other keys pass their repeats on, so a
            // held arrow or BackSpace keeps acting.
            if (e.key.repeat && ev.key == "back") return;
            ev.ctrl = CtrlHeld(e.key.keysym.mod);
            out.push_back(ev);
            return;
        }
        case SDL_TEXTINPUT: {
            InputEvent ev = Event(InputKind::Text);
            ev.key = e.text.text;
            out.push_back(ev);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: out.push_back(Event(InputKind::WindowShown)); return;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Touches are canceled before the window is reported hidden, so the receiver
                    // sees them end first.
                    CancelTouches(out);
                    out.push_back(Event(InputKind::WindowHidden));
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST: CancelTouches(out); return;
                // Here the position carries a size in window pixels, not a canvas point. It comes
                // from the mapping rather than the event, so the caller has to update the mapping
                // before translating this event.
                case SDL_WINDOWEVENT_SIZE_CHANGED: out.push_back(Event(InputKind::Resized, map.windowPixels)); return;
                default: return;
            }
        case SDL_APP_DIDENTERFOREGROUND: out.push_back(Event(InputKind::WindowShown)); return;
        case SDL_APP_DIDENTERBACKGROUND:
            CancelTouches(out);
            out.push_back(Event(InputKind::WindowHidden));
            return;
        case SDL_QUIT: out.push_back(Event(InputKind::Quit)); return;
        default: return;
    }
}
