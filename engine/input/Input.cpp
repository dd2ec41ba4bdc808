/*
 * Turns injected touch, mouse, key and text events into per-frame input state. The Inject methods
 * only queue; Update, run by the engine in EarlyUpdate, clears last frame's changes, applies the
 * queue, lets a finger drive the mouse and publishes the touches that the getters read. An event
 * that would hide a change made in the same frame waits for the next one, so a quick press and
 * release are both seen. All of it lives in one shared State, and Ensure ties Update to the
 * current engine.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

namespace {

// TouchEndHere carries a final position; TouchEnd leaves the finger where it last was.
enum class EventKind { TouchBegin, TouchMove, TouchEnd, TouchEndHere, TouchCancel, MousePos, ButtonDown, ButtonUp, Scroll, KeyDown, KeyUp, Text };

struct Event {
  EventKind kind;
  int32_t id = 0;  // finger, button or key
  // Holds the delta for Scroll events.
  Vector2 position;
  std::string text;
};

struct Finger {
  Touch touch;
  Vector2 frameStart;    // position when this frame began
  float lastChange = 0;  // unscaled time of the last change
};

constexpr int32_t kButtons = 3;

struct State {
  std::deque<Event> pending;
  std::vector<Finger> fingers;  // in the order they went down
  std::vector<Touch> touches;   // what the game sees this frame
  // keysHeld lasts until the key is released; the other two sets cover a single frame. The button
  // arrays work the same way.
  std::set<int32_t> keysHeld, keysDown, keysUp;
  std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
  Vector2 mouse;
  Vector2 scroll;
  std::string typed;
  int32_t mouseFinger = -1;  // finger that drives the simulated mouse
  // A mouse of its own (not the one touches simulate) has sent something.
  bool mouseSeen = false;
  bool touchSupported = true;
  bool simulateMouse = true;
  bool multiTouch = true;
  // Only compared with the current engine, never dereferenced.
  Engine* engine = nullptr;  // engine our EarlyUpdate system is registered with
};

State& S() {
  static State state;
  static const bool hooked = [] {
    OnEngineReset([] { Input::Reset(); });
    return true;
  }();
  (void)hooked;
  return state;
}

// Registers the per-frame update with the running engine, once per engine.
State& Ensure() {
  State& s = S();
  Engine* current = Engine::Current();
  // Without a current engine nothing is registered, but events can still be queued. The comparison
  // keeps Update from being added twice to the same engine.
  if (current != nullptr && s.engine != current) {
    s.engine = current;
    current->AddSystem(FramePhase::EarlyUpdate, -1000, [] { Input::Update(); });
  }
  return s;
}

Finger* FindFinger(State& s, int32_t id) {
  // The pointer goes into the vector, so it holds only until a finger is added or erased.
  for (auto& f : s.fingers)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

bool ValidButton(int32_t b) { return b >= 0 && b < kButtons; }

bool IsTouchEvent(EventKind k) {
  return k == EventKind::TouchBegin || k == EventKind::TouchMove || k == EventKind::TouchEnd ||
         k == EventKind::TouchEndHere || k == EventKind::TouchCancel;
}

// Channel of an event, so an event that would undo this frame's change on
// the same finger, button or key waits for the next frame.
int64_t Channel(const Event& e) {
  // Ids have 32 bits, so offsets of 1, 2 and 3 times 2^40 keep finger 0, button 0 and key 0 apart,
  // and negative ids cannot collide either.
  if (IsTouchEvent(e.kind)) return (int64_t{1} << 40) + e.id;
  if (e.kind == EventKind::ButtonDown || e.kind == EventKind::ButtonUp) return (int64_t{2} << 40) + e.id;
  if (e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp) return (int64_t{3} << 40) + e.id;
  // Mouse position, scroll and text never wait, so they can overtake a button or key event that is
  // held back.
  return -1;
}

void Press(State& s, int32_t button) {
  // Only a real change counts as a press: a button that is already held, by the mouse or by a
  // finger, gets no second Down.
  if (!s.buttonHeld[button]) s.buttonDown[button] = true;
  s.buttonHeld[button] = true;
}

void Release(State& s, int32_t button) {
  // Likewise, releasing a button that is not held reports no Up.
  if (s.buttonHeld[button]) s.buttonUp[button] = true;
  s.buttonHeld[button] = false;
}

// Applies one event; false when it must wait for the next frame.
bool Apply(State& s, const Event& e, float now) {
  switch (e.kind) {
    case EventKind::TouchBegin: {
      Finger* f = FindFinger(s, e.id);
      if (f != nullptr) {
        // The same id may come down again in the frame it was lifted. The old touch must first be
        // seen as ended and be removed by the next Update, so the new one waits.
        if (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return false;
        Debug::LogWarning("Input: touch " + std::to_string(e.id) + " began while already down; ignored");
        // True means dealt with: the event is dropped, not tried again.
        return true;
      }
      Finger nf;
      nf.touch.fingerId = e.id;
      nf.touch.position = e.position;
      nf.touch.phase = TouchPhase::Began;
      nf.touch.beganTime = now;
      nf.frameStart = e.position;
      nf.lastChange = now;
      s.fingers.push_back(nf);
      return true;
    }
    case EventKind::TouchMove:
    case EventKind::TouchEnd:
    case EventKind::TouchEndHere:
    case EventKind::TouchCancel: {
      Finger* f = FindFinger(s, e.id);
      if (f == nullptr) {
        Debug::LogWarning("Input: no touch " + std::to_string(e.id) + " is down; event ignored");
        return true;
      }
      Touch& t = f->touch;
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return false;
      const bool ending = e.kind != EventKind::TouchMove;
      // The Began frame is always seen on its own.
      if (ending && t.phase == TouchPhase::Began) return false;
      // TouchEnd and TouchCancel carry no position, and copying theirs would throw the finger to
      // the origin.
      if (e.kind == EventKind::TouchMove || e.kind == EventKind::TouchEndHere) t.position = e.position;
      // A move in the Began frame changes only the position. The next frame starts from there, so
      // this motion never shows up in a delta.
      if (t.phase != TouchPhase::Began) {
        // Measured from the start of the frame, so several moves add up: from x 10 to 12 and then
        // 15 gives 5, not 3.
        t.deltaPosition = t.position - f->frameStart;
        if (ending) {
          t.phase = e.kind == EventKind::TouchCancel ? TouchPhase::Canceled : TouchPhase::Ended;
        } else if (!t.deltaPosition.ExactlyEquals(Vector2::zero())) {
          t.phase = TouchPhase::Moved;
        }
      }
      return true;
    }
    case EventKind::MousePos:
      s.mouse = e.position;
      s.mouseSeen = true;
      return true;
    case EventKind::ButtonDown:
      // A press right after a release waits a frame. Down, up, down, up queued together therefore
      // take four frames, one change in each.
      if (s.buttonUp[e.id]) return false;
      Press(s, e.id);
      s.mouseSeen = true;
      return true;
    case EventKind::ButtonUp:
      if (s.buttonDown[e.id]) return false;
      Release(s, e.id);
      s.mouseSeen = true;
      return true;
    case EventKind::Scroll:
      s.scroll += e.position;
      s.mouseSeen = true;
      return true;
    case EventKind::KeyDown:
      if (s.keysUp.count(e.id) != 0) return false;
      // A repeated KeyDown for a held key inserts nothing and so reports no new press.
      if (s.keysHeld.insert(e.id).second) s.keysDown.insert(e.id);
      return true;
    case EventKind::KeyUp:
      if (s.keysDown.count(e.id) != 0) return false;
      // A key that was not held gives no KeyUp.
      if (s.keysHeld.erase(e.id) != 0) s.keysUp.insert(e.id);
      return true;
    case EventKind::Text:
      s.typed += e.text;
      return true;
  }
  return true;
}

// Goes through Ensure, so injecting also makes sure that Update is registered.
void Queue(Event e) { Ensure().pending.push_back(std::move(e)); }

// Every engine runs input from its first frame, before anything reads it.
[[maybe_unused]] const bool kStartHook = (OnEngineStart([] { Ensure(); }), true);

}  // namespace

void Input::Update() {
  State& s = Ensure();
  const float now = Time::unscaledTime();

  // Last frame's releases are gone now.
  std::erase_if(s.fingers, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  // Fingers still down start the frame as Stationary, and their deltaTime grows until the next
  // change. The events applied below may turn them into Moved, Ended or Canceled.
  for (auto& f : s.fingers) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = Vector2::zero();
    f.touch.deltaTime = now - f.lastChange;
    f.frameStart = f.touch.position;
  }
  // Must happen before the queue is applied: Apply takes these flags as changes of this frame, and
  // old ones would hold events back for nothing.
  s.keysDown.clear();
  s.keysUp.clear();
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  s.scroll = Vector2::zero();
  s.typed.clear();

  // Most frames have nothing queued (and a deque allocates as it is made).
  if (!s.pending.empty()) {
    std::deque<Event> later;
    std::set<int64_t> blocked;
    while (!s.pending.empty()) {
      Event e = std::move(s.pending.front());
      s.pending.pop_front();
      const int64_t channel = Channel(e);
      // Once one event of a channel waits, those behind it must wait too. With down, up, down for
      // one key, the second down would otherwise run while the key is still held and be lost.
      if (channel >= 0 && blocked.count(channel) != 0) {
        later.push_back(std::move(e));
        continue;
      }
      if (!Apply(s, e, now)) {
        // Never -1 here, as Apply refuses only touch, button and key events.
        blocked.insert(channel);
        later.push_back(std::move(e));
      }
    }
    // What waited stays in order and ahead of anything injected later.
    s.pending = std::move(later);
  }

  for (auto& f : s.fingers) {
    if (f.touch.phase == TouchPhase::Moved || f.touch.phase == TouchPhase::Ended ||
        f.touch.phase == TouchPhase::Canceled) {
      // Time since the previous change: moves at 1.0 and 1.5 s give 0.5. A finger that has just
      // begun already has lastChange set by Apply.
      f.touch.deltaTime = now - f.lastChange;
      f.lastChange = now;
    }
  }

  // The first finger down also acts as mouse button 0.
  if (s.simulateMouse) {
    // Can happen when simulation was switched off while the finger was lifted; the stale id would
    // keep other fingers from taking over.
    if (s.mouseFinger >= 0 && FindFinger(s, s.mouseFinger) == nullptr) s.mouseFinger = -1;
    if (s.mouseFinger < 0) {
      for (const auto& f : s.fingers) {
        // Only a finger that begins now can take over. One already down when the driving finger
        // lifts does not become the mouse.
        if (f.touch.phase == TouchPhase::Began) {
          s.mouseFinger = f.touch.fingerId;
          break;
        }
      }
    }
    if (const Finger* f = s.mouseFinger >= 0 ? FindFinger(s, s.mouseFinger) : nullptr) {
      // mouseSeen is left alone, so mousePresent stays false for touches.
      s.mouse = f->touch.position;
      if (f->touch.phase == TouchPhase::Began) Press(s, 0);
      if (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) {
        Release(s, 0);
        // Frees the role for a finger that begins in a later frame.
        s.mouseFinger = -1;
      }
    }
  }

  s.touches.clear();
  for (const auto& f : s.fingers) {
    // With multi-touch off only the oldest finger is shown. The others are still tracked, so when
    // it is gone the next one can appear without a Began phase.
    if (!s.multiTouch && !s.touches.empty()) break;
    s.touches.push_back(f.touch);
  }
}

// Drops queued events and held keys, and puts the switches back to their defaults.
void Input::Reset() {
  // The engine being torn down drops its systems; a later engine registers anew.
  S() = State{};
}

int32_t Input::touchCount() { return static_cast<int32_t>(Ensure().touches.size()); }

// An index outside the current touches throws, unlike the mouse button getters, which answer false
// for an unknown button.
Touch Input::GetTouch(int32_t index) {
  const auto& t = Ensure().touches;
  if (index < 0 || static_cast<size_t>(index) >= t.size())
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " out of range");
  return t[static_cast<size_t>(index)];
}

// The list behind this reference is rebuilt by each Update; copy it to keep it longer than a
// frame.
const std::vector<Touch>& Input::touches() { return Ensure().touches; }
bool Input::touchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool value) { S().touchSupported = value; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool value) { S().simulateMouse = value; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool value) { S().multiTouch = value; }

Vector3 Input::mousePosition() {
  const Vector2 m = Ensure().mouse;
  return {m.x, m.y, 0.0f};
}
// Neither the headless client nor a touch screen has a mouse, so the event
// system hovers nothing for one until mouse input has come in.
bool Input::mousePresent() { return S().mouseSeen; }
// The range check comes first, since the arrays are indexed unchecked.
bool Input::GetMouseButton(int32_t button) { return ValidButton(button) && Ensure().buttonHeld[button]; }
bool Input::GetMouseButtonDown(int32_t button) { return ValidButton(button) && Ensure().buttonDown[button]; }
bool Input::GetMouseButtonUp(int32_t button) { return ValidButton(button) && Ensure().buttonUp[button]; }
Vector2 Input::mouseScrollDelta() { return Ensure().scroll; }

bool Input::GetKey(KeyCode key) { return Ensure().keysHeld.count(static_cast<int32_t>(key)) != 0; }
bool Input::GetKeyDown(KeyCode key) { return Ensure().keysDown.count(static_cast<int32_t>(key)) != 0; }
bool Input::GetKeyUp(KeyCode key) { return Ensure().keysUp.count(static_cast<int32_t>(key)) != 0; }
// Mouse buttons count too, and with them a finger that simulates button 0.
bool Input::anyKey() {
  const State& s = Ensure();
  return !s.keysHeld.empty() || std::any_of(s.buttonHeld.begin(), s.buttonHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
  const State& s = Ensure();
  return !s.keysDown.empty() || std::any_of(s.buttonDown.begin(), s.buttonDown.end(), [](bool b) { return b; });
}
const std::string& Input::inputString() { return Ensure().typed; }

void Input::InjectTouchBegin(int32_t fingerId, Vector2 position) { Queue({EventKind::TouchBegin, fingerId, position, {}}); }
void Input::InjectTouchMove(int32_t fingerId, Vector2 position) { Queue({EventKind::TouchMove, fingerId, position, {}}); }
void Input::InjectTouchEnd(int32_t fingerId, Vector2 position) { Queue({EventKind::TouchEndHere, fingerId, position, {}}); }
void Input::InjectTouchEnd(int32_t fingerId) { Queue({EventKind::TouchEnd, fingerId, {}, {}}); }
void Input::InjectTouchCancel(int32_t fingerId) { Queue({EventKind::TouchCancel, fingerId, {}, {}}); }
void Input::InjectMousePosition(Vector2 position) { Queue({EventKind::MousePos, 0, position, {}}); }

void Input::InjectMouseButtonDown(int32_t button) {
  // Refused before queueing, because Apply uses the number as an array index without checking it.
  if (!ValidButton(button)) {
    Debug::LogWarning("Input: mouse button " + std::to_string(button) + " does not exist");
    return;
  }
  Queue({EventKind::ButtonDown, button, {}, {}});
}

void Input::InjectMouseButtonUp(int32_t button) {
  if (!ValidButton(button)) {
    Debug::LogWarning("Input: mouse button " + std::to_string(button) + " does not exist");
    return;
  }
  Queue({EventKind::ButtonUp, button, {}, {}});
}

void Input::InjectMouseScroll(Vector2 delta) { Queue({EventKind::Scroll, 0, delta, {}}); }
void Input::InjectKeyDown(KeyCode key) { Queue({EventKind::KeyDown, static_cast<int32_t>(key), {}, {}}); }
void Input::InjectKeyUp(KeyCode key) { Queue({EventKind::KeyUp, static_cast<int32_t>(key), {}, {}}); }

void Input::InjectKeyPress(KeyCode key) {
  // Both are queued at once, yet the release waits: GetKeyDown is true in one frame and GetKeyUp
  // in the next.
  InjectKeyDown(key);
  InjectKeyUp(key);
}

// Copied into the event, so the caller's buffer need not outlive the call.
void Input::InjectText(std::string_view text) { Queue({EventKind::Text, 0, {}, std::string(text)}); }

// Includes events held back by the last Update: after InjectKeyPress and one frame, 1 is left.
size_t Input::pendingEventCount() { return S().pending.size(); }

}  // namespace engine
