/*
 * Turns an animator JSON document into a checked AnimatorController and shares the result through
 * a process-wide cache. Load finds and reads the text, Parse builds the controller, and the
 * helpers in the unnamed namespace read single fields and report a fault with its place in the
 * document. Parse handles parameters, then clips, then layers, because states and transitions
 * resolve names against what has already been stored; another order would make valid names fail. A
 * fault throws and drops the half-built controller, so callers get a complete one or none.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/assets.h"
#include "platform/data/data_file.h"

namespace platform {

using nlohmann::json;

namespace {

// Being noreturn lets the Parse helpers below end in a call to Fail without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw AnimationLoadError(where + ": " + what);
}

// The reference points into obj, so the document must outlive its use. Callers check RequireObject
// first, since find on a non-object would be reported as a missing field.
const json& Field(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) Fail(where + "/" + key, "missing");
  return *it;
}

std::string String(const json& obj, const char* key, const std::string& where) {
  const json& v = Field(obj, key, where);
  if (!v.is_string()) Fail(where + "/" + key, "expected a text");
  return v.get<std::string>();
}

// The fallback is returned unchecked and matters only when the field may be absent; with required
// set, absence is a fault.
float Number(const json& obj, const char* key, const std::string& where, float fallback, bool required = false) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(where + "/" + key, "missing");
    return fallback;
  }
  if (!it->is_number()) Fail(where + "/" + key, "expected a number");
  float v = it->get<float>();
  // Tested after the narrowing to float, so a value that fits a double but not a float, such as
  // 1e39, is caught as infinite.
  if (!std::isfinite(v)) Fail(where + "/" + key, "not a finite number");
  return v;
}

bool Bool(const json& obj, const char* key, const std::string& where, bool fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) Fail(where + "/" + key, "expected true or false");
  return it->get<bool>();
}

// An absent optional list reads as an empty one, so callers can loop without a special case. The
// empty list is static because a reference to it is returned.
const json& Array(const json& obj, const char* key, const std::string& where, bool required) {
  static const json empty = json::array();
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(where + "/" + key, "missing");
    return empty;
  }
  if (!it->is_array()) Fail(where + "/" + key, "expected a list");
  return *it;
}

void RequireObject(const json& v, const std::string& where) {
  if (!v.is_object()) Fail(where, "expected an object");
}

// Extends a place by one list step: "a.json: " with "layers" and 0 gives "a.json: /layers/0",
// which then serves as the prefix for deeper places.
std::string Index(const std::string& where, const char* key, size_t i) {
  return where + "/" + key + "/" + std::to_string(i);
}

AnimProperty ParseProperty(const std::string& s, const std::string& where) {
  if (s == "position") return AnimProperty::Position;
  if (s == "rotation") return AnimProperty::Rotation;
  if (s == "scale") return AnimProperty::Scale;
  if (s == "active") return AnimProperty::Active;
  Fail(where, "unknown property '" + s + "' (position, rotation, scale or active)");
}

CurveEase ParseEase(const json& obj, const std::string& where) {
  auto it = obj.find("ease");
  if (it == obj.end()) return CurveEase::Linear;
  if (!it->is_string()) Fail(where + "/ease", "expected a text");
  std::string s = it->get<std::string>();
  if (s == "linear") return CurveEase::Linear;
  if (s == "smooth") return CurveEase::Smooth;
  if (s == "step") return CurveEase::Step;
  Fail(where + "/ease", "unknown ease '" + s + "' (linear, smooth or step)");
}

// Builds one clip without touching the controller. The binding slots of its curves are filled in
// later by Parse, which sees all clips together.
AnimationClip ParseClip(const json& j, const std::string& where) {
  RequireObject(j, where);
  AnimationClip clip;
  clip.name = String(j, "name", where);
  const std::string& at = where;
  clip.length = Number(j, "length", at, 0, true);
  // AnimatorState::length() replaces a length that is not positive with one second, which would no
  // longer match the keys, so such a clip is refused here.
  if (clip.length <= 0) Fail(at + "/length", "must be above 0");
  clip.loop = Bool(j, "loop", at, false);

  const json& curves = Array(j, "curves", at, false);
  for (size_t i = 0; i < curves.size(); ++i) {
    std::string cw = Index(at, "curves", i);
    const json& c = curves[i];
    RequireObject(c, cw);
    AnimCurve curve;
    // A curve without a path keeps the default path of AnimCurve.
    auto pit = c.find("path");
    if (pit != c.end()) {
      if (!pit->is_string()) Fail(cw + "/path", "expected a text");
      curve.path = pit->get<std::string>();
    }
    curve.property = ParseProperty(String(c, "property", cw), cw + "/property");
    curve.ease = ParseEase(c, cw);
    const json& keys = Array(c, "keys", cw, true);
    if (keys.empty()) Fail(cw + "/keys", "needs at least one key");
    // A key is its time plus the values: one for active, three for the vector properties.
    size_t want = curve.property == AnimProperty::Active ? 2 : 4;
    curve.keys.reserve(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
      // Keys are most of a clip: their place is only spelt out for a fault.
      auto kw = [&] { return Index(cw, "keys", k); };
      const json& key = keys[k];
      if (!key.is_array() || key.size() != want)
        Fail(kw(), want == 2 ? "expected [time, true|false]" : "expected [time, x, y, z]");
      if (!key[0].is_number()) Fail(kw(), "time must be a number");
      AnimKey ak;
      ak.time = key[0].get<float>();
      // The margin of 0.0001 seconds forgives rounding in a last key meant to sit on the end: with
      // length 1, a key at 1.00005 passes and one at 1.001 fails.
      if (!std::isfinite(ak.time) || ak.time < 0 || ak.time > clip.length + 1e-4f)
        Fail(kw(), "time " + key[0].dump() + " lies outside the clip (0 to " + std::to_string(clip.length) + ")");
      // Equal times are allowed, so two keys may share a moment; only a step backwards is refused.
      if (!curve.keys.empty() && ak.time < curve.keys.back().time) Fail(kw(), "keys must be in time order");
      if (want == 2) {
        // The active flag travels in value.x as exactly 1 or 0. Numbers are accepted too, and
        // anything other than zero counts as true.
        if (key[1].is_boolean()) ak.value.x = key[1].get<bool>() ? 1.0f : 0.0f;
        else if (key[1].is_number()) ak.value.x = key[1].get<float>() != 0 ? 1.0f : 0.0f;
        else Fail(kw(), "value must be true or false");
      } else {
        for (int a = 0; a < 3; ++a) {
          if (!key[a + 1].is_number()) Fail(kw(), "values must be numbers");
          float v = key[a + 1].get<float>();
          if (!std::isfinite(v)) Fail(kw(), "values must be finite");
          (&ak.value.x)[a] = v;
        }
      }
      curve.keys.push_back(ak);
    }
    // Both curves would get the same binding slot and so compete for one value. The check runs
    // before the move below, while curve still holds its path.
    for (const AnimCurve& other : clip.curves)
      if (other.path == curve.path && other.property == curve.property)
        Fail(cw, "a second " + std::string(ToString(curve.property)) + " curve for '" + curve.path + "'");
    clip.curves.push_back(std::move(curve));
  }

  const json& events = Array(j, "events", at, false);
  for (size_t i = 0; i < events.size(); ++i) {
    std::string ew = Index(at, "events", i);
    const json& e = events[i];
    RequireObject(e, ew);
    AnimEvent ev;
    ev.time = Number(e, "time", ew, 0, true);
    if (ev.time < 0 || ev.time > clip.length + 1e-4f) Fail(ew + "/time", "lies outside the clip");
    // An event let through by the margin is pulled back onto the end, so 1.00005 in a clip of
    // length 1 becomes 1 and no event lies past the length.
    ev.time = std::min(ev.time, clip.length);
    ev.function = String(e, "function", ew);
    if (ev.function.empty()) Fail(ew + "/function", "is empty");
    // An event carries one argument at most. If several are given, int wins over float and float
    // over string; with none, arg keeps its default.
    if (auto it = e.find("int"); it != e.end()) {
      if (!it->is_number_integer()) Fail(ew + "/int", "expected a whole number");
      ev.arg = it->get<int>();
    } else if (auto ft = e.find("float"); ft != e.end()) {
      ev.arg = Number(e, "float", ew, 0);
    } else if (auto st = e.find("string"); st != e.end()) {
      ev.arg = String(e, "string", ew);
    }
    clip.events.push_back(std::move(ev));
  }
  // Events may be listed in any order in the file. The sort is stable so that events at the same
  // time keep their file order.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return clip;
}

AnimatorParameterType ParseParamType(const std::string& s, const std::string& where) {
  if (s == "float") return AnimatorParameterType::Float;
  if (s == "bool") return AnimatorParameterType::Bool;
  if (s == "trigger") return AnimatorParameterType::Trigger;
  Fail(where, "unknown parameter type '" + s + "' (float, bool or trigger)");
}

ConditionMode ParseMode(const std::string& s, const std::string& where) {
  if (s == "if") return ConditionMode::If;
  if (s == "ifNot") return ConditionMode::IfNot;
  if (s == "greater") return ConditionMode::Greater;
  if (s == "less") return ConditionMode::Less;
  Fail(where, "unknown condition mode '" + s + "' (if, ifNot, greater or less)");
}

}  // namespace

// Returns the position in states, or -1 when the name is unknown. Indexes found this way are
// stored in transitions, so states must not be reordered afterwards.
int AnimatorLayer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Returns -1 for an unknown name. The index is what conditions and speedParameter store, so the
// order of parameters is fixed once layers are parsed.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

AnimationClipPtr AnimatorController::FindClip(std::string_view n) const {
  for (const auto& c : clips)
    if (c->name == n) return c;
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source) {
  json root;
  try {
    // DataFile reports its own error type; it is translated so that callers have one type to
    // catch.
    root = DataFile::Parse(text, source, "animator");
  } catch (const DataFileError& e) {
    throw AnimationLoadError(e.what());
  }
  // Places in the document read "file: /layers/0/states/1".
  const std::string top = source + ": ";
  auto ctl = std::make_shared<AnimatorController>();
  ctl->source = source;
  RequireObject(root, top);

  const json& params = Array(root, "parameters", top, false);
  for (size_t i = 0; i < params.size(); ++i) {
    std::string pw = Index(top, "parameters", i);
    RequireObject(params[i], pw);
    AnimatorParameter p;
    p.name = String(params[i], "name", pw);
    p.type = ParseParamType(String(params[i], "type", pw), pw + "/type");
    // The default is read according to the type. A trigger takes none, so a "default" given for it
    // is ignored and it starts unset.
    if (p.type == AnimatorParameterType::Float) p.defaultFloat = Number(params[i], "default", pw, 0);
    if (p.type == AnimatorParameterType::Bool) p.defaultBool = Bool(params[i], "default", pw, false);
    // Checked before the push, so the parameter is compared with earlier ones and not with itself.
    if (ctl->FindParameter(p.name) >= 0) Fail(pw + "/name", "parameter '" + p.name + "' is listed twice");
    ctl->parameters.push_back(std::move(p));
  }

  const json& clips = Array(root, "clips", top, false);
  for (size_t i = 0; i < clips.size(); ++i) {
    std::string cw = Index(top, "clips", i);
    // The clip stays a modifiable object until its curves have their slots, and joins the shared
    // list after that.
    auto clip = std::make_shared<AnimationClip>(ParseClip(clips[i], cw));
    if (ctl->FindClip(clip->name)) Fail(cw + "/name", "clip '" + clip->name + "' is listed twice");
    // Give every curve its slot in the binding table.
    for (AnimCurve& c : clip->curves) {
      // Clips that animate the same property of the same path share a slot. If the first clip
      // moves and turns Body, those get slots 0 and 1; a second clip that turns Body and moves Arm
      // then uses 1 and adds 2.
      int b = -1;
      for (size_t k = 0; k < ctl->bindings.size(); ++k)
        if (ctl->bindings[k].path == c.path && ctl->bindings[k].property == c.property) b = static_cast<int>(k);
      if (b < 0) {
        b = static_cast<int>(ctl->bindings.size());
        ctl->bindings.push_back({c.path, c.property});
      }
      // The slot is an index into ctl->bindings, which only grows here, so slots handed to earlier
      // clips stay valid.
      c.binding = b;
    }
    ctl->clips.push_back(std::move(clip));
  }

  const json& layers = Array(root, "layers", top, true);
  if (layers.empty()) Fail(top + "/layers", "needs at least one layer");
  for (size_t li = 0; li < layers.size(); ++li) {
    std::string lw = Index(top, "layers", li);
    const json& lj = layers[li];
    RequireObject(lj, lw);
    AnimatorLayer layer;
    layer.name = lj.contains("name") ? String(lj, "name", lw) : ("Layer " + std::to_string(li));
    const json& states = Array(lj, "states", lw, true);
    if (states.empty()) Fail(lw + "/states", "needs at least one state");
    for (size_t si = 0; si < states.size(); ++si) {
      std::string sw = Index(lw, "states", si);
      const json& sj = states[si];
      RequireObject(sj, sw);
      AnimatorState st;
      st.name = String(sj, "name", sw);
      // The name would be ambiguous in "from", where it is tested before the state names.
      if (st.name == "Any") Fail(sw + "/name", "'Any' is reserved for transitions from every state");
      if (layer.FindState(st.name) >= 0) Fail(sw + "/name", "state '" + st.name + "' is listed twice");
      // A state without a clip is valid and counts as one second long; a clip name that does not
      // resolve is a fault.
      if (sj.contains("clip")) {
        std::string clipName = String(sj, "clip", sw);
        st.clip = ctl->FindClip(clipName);
        if (!st.clip) Fail(sw + "/clip", "no clip named '" + clipName + "'");
      }
      st.speed = Number(sj, "speed", sw, 1.0f);
      if (sj.contains("speedParameter")) {
        std::string pn = String(sj, "speedParameter", sw);
        // The index is looked up and type-checked once here, so a speed parameter that is set
        // always refers to a float.
        st.speedParameter = ctl->FindParameter(pn);
        if (st.speedParameter < 0) Fail(sw + "/speedParameter", "no parameter named '" + pn + "'");
        if (ctl->parameters[st.speedParameter].type != AnimatorParameterType::Float)
          Fail(sw + "/speedParameter", "'" + pn + "' is not a float parameter");
      }
      layer.states.push_back(std::move(st));
    }
    // Needs the finished state list. Without this field defaultState stays 0, the first state,
    // which exists because an empty list was refused above.
    if (lj.contains("defaultState")) {
      std::string ds = String(lj, "defaultState", lw);
      layer.defaultState = layer.FindState(ds);
      if (layer.defaultState < 0) Fail(lw + "/defaultState", "no state named '" + ds + "'");
    }
    const json& transitions = Array(lj, "transitions", lw, false);
    // The two kinds are collected apart so that they can be joined in order of priority after the
    // loop.
    std::vector<AnimatorTransition> fromAny, fromState;
    for (size_t ti = 0; ti < transitions.size(); ++ti) {
      std::string tw = Index(lw, "transitions", ti);
      const json& tj = transitions[ti];
      RequireObject(tj, tw);
      AnimatorTransition t;
      std::string from = String(tj, "from", tw);
      std::string to = String(tj, "to", tw);
      // Both "Any" and an unknown name yield -1, so the next line looks at the text again to tell
      // them apart.
      t.from = from == "Any" ? -1 : layer.FindState(from);
      if (from != "Any" && t.from < 0) Fail(tw + "/from", "no state named '" + from + "'");
      t.to = layer.FindState(to);
      if (t.to < 0) Fail(tw + "/to", "no state named '" + to + "'");
      t.hasExitTime = Bool(tj, "hasExitTime", tw, false);
      // Counted in passes of the source state: 0.9 is nine tenths through and the default 1 is its
      // end. There is no upper limit, since normalised time grows past 1.
      t.exitTime = Number(tj, "exitTime", tw, 1.0f);
      if (t.exitTime < 0) Fail(tw + "/exitTime", "must not be negative");
      t.duration = Number(tj, "duration", tw, 0.0f);
      if (t.duration < 0) Fail(tw + "/duration", "must not be negative");
      t.offset = Number(tj, "offset", tw, 0.0f);
      // A share of the destination's length, not seconds: 0.25 into a state two seconds long
      // starts it at 0.5 seconds.
      if (t.offset < 0 || t.offset > 1) Fail(tw + "/offset", "must lie between 0 and 1");
      t.canTransitionToSelf = Bool(tj, "canTransitionToSelf", tw, false);
      const json& conds = Array(tj, "conditions", tw, false);
      for (size_t ci = 0; ci < conds.size(); ++ci) {
        std::string cw = Index(tw, "conditions", ci);
        RequireObject(conds[ci], cw);
        AnimatorCondition c;
        std::string pn = String(conds[ci], "parameter", cw);
        c.parameter = ctl->FindParameter(pn);
        if (c.parameter < 0) Fail(cw + "/parameter", "no parameter named '" + pn + "'");
        c.mode = ParseMode(String(conds[ci], "mode", cw), cw + "/mode");
        bool isFloat = ctl->parameters[c.parameter].type == AnimatorParameterType::Float;
        bool numeric = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
        // The two flags must agree: greater and less go with floats, if and ifNot with bools and
        // triggers. Any other pairing would compare a value the parameter does not hold.
        if (isFloat != numeric)
          Fail(cw + "/mode", isFloat ? "a float parameter needs 'greater' or 'less'"
                                     : "a bool or trigger parameter needs 'if' or 'ifNot'");
        // A numeric condition must state its value; for the other modes a "value" is ignored.
        if (numeric) c.threshold = Number(conds[ci], "value", cw, 0, true);
        t.conditions.push_back(c);
      }
      // A transition that could fire every frame would freeze its source state.
      if (!t.hasExitTime && t.conditions.empty())
        Fail(tw, "needs a condition or an exit time");
      (t.from < 0 ? fromAny : fromState).push_back(std::move(t));
    }
    // The Animator takes the first transition that holds, so this order gives "Any" transitions
    // precedence. A file listing Idle to Run and then Any to Hit ends up with Any to Hit first.
    layer.transitions = std::move(fromAny);
    for (auto& t : fromState) layer.transitions.push_back(std::move(t));
    ctl->layers.push_back(std::move(layer));
  }
  return ctl;
}

std::string AnimatorController::AssetsDir() { return Assets::Directory(); }

// The lock is held through reading and parsing, so threads asking for the same name at once share
// one parse. A load that fails stores nothing, and a later call tries again.
AnimatorControllerPtr AnimatorController::Load(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, AnimatorControllerPtr> cache;
  std::lock_guard<std::mutex> lock(mutex);
  // A relative name lives in the assets folder (which --assets may move).
  std::string shown = !path.empty() && path[0] != '/' ? AssetsDir() + "/" + path : path;
  if (auto it = cache.find(shown); it != cache.end()) return it->second;
  // Read as a stream did: a name that does not open in the assets folder is tried as given.
  auto read = [](const std::string& from, std::string& text) {
    try {
      text = DataFile::ReadText(from);
      return true;
    } catch (const DataFileError& e) {
      // Only a file that cannot be read leads to the second place. Other faults end the load at
      // once, so a bad file in the assets folder is not hidden by another of the same name.
      if (e.expected().rfind("cannot be read", 0) != 0) throw AnimationLoadError(e.what());  // too large
      return false;
    }
  };
  std::string text;
  if (!read(shown, text)) {
    // The assignment inside the condition switches shown to the plain path before the second try.
    // For "anim/a.json" the assets folder is tried first, then the path as given; an absolute path
    // has no second place and fails directly.
    if (shown == path || !read(shown = path, text)) Fail(path, "cannot be read");
    // The cache key has just changed, so an earlier load through this fallback may already be
    // stored under it.
    if (auto it = cache.find(shown); it != cache.end()) return it->second;
  }
  AnimatorControllerPtr ctl;
  try {
    // Messages name the path the caller gave, not the resolved one.
    ctl = Parse(text, path);
  } catch (const DataFileError& e) {  // the schema itself
    throw AnimationLoadError(e.what());
  }
  // Stored under the name that was actually opened, which is the one the lookups above use.
  cache[shown] = ctl;
  return ctl;
}

// Shares ownership of the controller. A null pointer is accepted and makes the bool test false.
AnimatorControllerPtr::AnimatorControllerPtr(std::shared_ptr<const AnimatorController> parsed)
    : controller_(std::move(parsed)) {}

}  // namespace platform
