/*
 * Turns a controller document in JSON into an AnimatorController, and keeps loaded controllers in
 * a cache by key. FromJson builds in a fixed order, because later parts hold indices into earlier
 * ones: clips, then the bindings their tracks share, then parameters, then layers with their
 * states and last the transitions. Reader carries the controller's name for the log and supplies
 * the tolerant field access used throughout. A bad entry is logged and then dropped or given a
 * default while the rest still loads, so a controller can come back partly filled. Only a
 * controller file that can't be opened or parsed gives a null result.
 */
#include "engine/Animation/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "engine/Settings/ContentDirectory.h"

namespace Engine::Animation {

using nlohmann::json;

// The kind decides how ReadTrack parses the keys. A name not listed here counts as Float, so its
// keys must hold exactly one value each; a three-value key on a misspelt "position" is therefore
// rejected by the count check.
TrackKind KindOfProperty(const std::string& property) {
    if (property == "position" || property == "localPosition" || property == "anchoredPosition" ||
        property == "scale" || property == "rotation" || property == "sizeDelta") {
        return TrackKind::Vector;
    }
    if (property == "color") return TrackKind::Color;
    if (property == "sprite") return TrackKind::Sprite;
    if (property == "active") return TrackKind::Active;
    return TrackKind::Float;
}

namespace {

// Holds nothing but the name put in front of each error. The field helpers are static because they
// report nothing: a missing field and one of the wrong type look the same to their callers.
class Reader {
public:
    explicit Reader(std::string name) : _name(std::move(name)) {}
    // Only logs. Each caller decides afterwards whether to drop the entry or go on with a default.
    void Error(const std::string& what) const { Log::Error("[Animator] " + _name + ": " + what); }

    // The result points into the document, so it is valid only while that document lives. The
    // second name is tried only when the first is absent: with "time" holding a string and "t"
    // holding 2, the string is found and Number then gives its fallback.
    static const json* Field(const json& o, const char* a, const char* b = nullptr) {
        if (!o.is_object()) return nullptr;
        auto it = o.find(a);
        if (it != o.end()) return &*it;
        if (b != nullptr && (it = o.find(b)) != o.end()) return &*it;
        return nullptr;
    }
    // No conversion is tried: the string "1.5" gives the fallback, just as an absent field does.
    static float Number(const json& o, const char* key, float fallback, const char* alt = nullptr) {
        const json* f = Field(o, key, alt);
        return f != nullptr && f->is_number() ? f->get<float>() : fallback;
    }
    static bool Flag(const json& o, const char* key, bool fallback) {
        const json* f = Field(o, key);
        return f != nullptr && f->is_boolean() ? f->get<bool>() : fallback;
    }
    // Empty stands for absent, for the wrong type and for a field that really is empty, so callers
    // test for empty to find a missing name.
    static std::string Text(const json& o, const char* key) {
        const json* f = Field(o, key);
        return f != nullptr && f->is_string() ? f->get<std::string>() : std::string();
    }

    // False means the whole clip must be dropped. A bad track or event costs only itself.
    bool ReadClip(const json& c, AnimationClip& clip) const {
        if (!c.is_object()) {
            Error("a clip is not an object");
            return false;
        }
        clip.Name = Text(c, "name");
        if (clip.Name.empty()) {
            Error("a clip has no name");
            return false;
        }
        clip.Loop = Flag(c, "loop", false);
        // Latest key or event time seen so far; ReadTrack raises it too. It becomes the clip's
        // length when the file gives none.
        float last = 0.0F;
        if (const json* tracks = Field(c, "tracks"); tracks != nullptr && tracks->is_array()) {
            for (const json& t : *tracks) {
                ClipTrack track;
                if (ReadTrack(clip.Name, t, track, last)) clip.Tracks.push_back(std::move(track));
            }
        }
        if (const json* events = Field(c, "events"); events != nullptr && events->is_array()) {
            for (const json& e : *events) {
                ClipEvent ev{Number(e, "time", 0.0F, "t"), Text(e, "name")};
                if (ev.Name.empty()) {
                    Error("clip \"" + clip.Name + "\" has an event without a name");
                    continue;
                }
                last = std::max(last, ev.Time);
                clip.Events.push_back(std::move(ev));
            }
            // The order in the file doesn't matter, except that events with the same time keep it,
            // which is why the sort is stable.
            std::stable_sort(clip.Events.begin(), clip.Events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.Time < b.Time; });
        }
        // A length in the file wins even when it is shorter than the last key. Without one, keys
        // up to 0.8 and an event at 1.2 give 1.2. A negative length becomes 0.
        clip.Length = std::max(0.0F, Number(c, "length", last));
        return true;
    }

private:
    // Fills the track in one of two shapes: Sprites or Flags as time and value pairs, or Curves
    // with one curve per component. One unusable key rejects the whole track, and the caller then
    // discards whatever was filled in.
    bool ReadTrack(const std::string& clipName, const json& t, ClipTrack& track, float& last) const {
        track.Path = Text(t, "path");
        track.Property = Text(t, "property");
        if (track.Property.empty()) {
            Error("clip \"" + clipName + "\" has a track without a property");
            return false;
        }
        track.Kind = KindOfProperty(track.Property);
        const json* keys = Field(t, "keys");
        if (keys == nullptr || !keys->is_array() || keys->empty()) {
            Error("clip \"" + clipName + "\" track " + track.Path + "." + track.Property + " has no keys");
            return false;
        }
        // Used only for curves further down. Sprite and active tracks return before that, so a
        // mode given there has no effect and raises no error.
        const std::string mode = Text(t, "interpolation");
        if (track.Kind == TrackKind::Sprite || track.Kind == TrackKind::Active) {
            for (const json& k : *keys) {
                const float time = Number(k, "time", 0.0F, "t");
                last = std::max(last, time);
                const json* v = Field(k, "value", "v");
                if (track.Kind == TrackKind::Sprite && v != nullptr && v->is_string()) {
                    track.Sprites.emplace_back(time, v->get<std::string>());
                } else if (track.Kind == TrackKind::Active && v != nullptr && v->is_boolean()) {
                    track.Flags.emplace_back(time, v->get<bool>());
                } else {
                    Error("clip \"" + clipName + "\" track " + track.Path + "." + track.Property +
                          " has a key of the wrong type");
                    return false;
                }
            }
            // Only the list that matches the track's kind has entries; sorting the other, empty
            // one does nothing.
            std::stable_sort(track.Sprites.begin(), track.Sprites.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::stable_sort(track.Flags.begin(), track.Flags.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            return true;
        }
        // Values each key must have. 0 stands for a vector, which may have two or three.
        const int wanted = track.Kind == TrackKind::Color ? 4 : (track.Kind == TrackKind::Float ? 1 : 0);
        std::vector<std::vector<Tween::Keyframe>> perComponent;
        // Set as soon as one key has an "in" or "out" field, and then holds for the whole track.
        bool tangentsGiven = false;
        for (const json& k : *keys) {
            const float time = Number(k, "time", 0.0F, "t");
            last = std::max(last, time);
            const json* v = Field(k, "value", "v");
            std::vector<float> values;
            if (v != nullptr && v->is_number()) values.push_back(v->get<float>());
            if (v != nullptr && v->is_array()) {
                // An element that isn't a number counts as 0 instead of being skipped, so the
                // count stays right and later components don't shift: [1, null, 3] is read as 1,
                // 0, 3.
                for (const json& x : *v) values.push_back(x.is_number() ? x.get<float>() : 0.0F);
            }
            const int n = static_cast<int>(values.size());
            const bool fits = wanted == 0 ? (n == 2 || n == 3) : n == wanted;
            // The first key fixes the number of components. If it has two values, a later key with
            // three fails here even though three alone would fit a vector.
            if (!fits || (!perComponent.empty() && static_cast<int>(perComponent.size()) != n)) {
                Error("clip \"" + clipName + "\" track " + track.Path + "." + track.Property +
                      " has a key with the wrong number of values");
                return false;
            }
            // Makes the lists on the first key. For later keys the size already matches, so the
            // keyframes gathered so far stay.
            perComponent.resize(values.size());
            // A single number applies to every component, while an array gives one tangent per
            // component. With "in" as [2, 5], components 0 and 1 get 2 and 5, and component 2 gets
            // 0.
            auto tangent = [&](const char* name, int i) {
                const json* f = Field(k, name);
                if (f == nullptr) return 0.0F;
                tangentsGiven = true;
                if (f->is_number()) return f->get<float>();
                if (f->is_array() && i < static_cast<int>(f->size()) && (*f)[i].is_number()) return (*f)[i].get<float>();
                return 0.0F;
            };
            for (int i = 0; i < n; ++i) {
                // Splits one key across the curves: [1, 2, 3] at time 0.5 adds a keyframe at 0.5
                // to each of three lists, with values 1, 2 and 3.
                perComponent[i].push_back({time, values[i], tangent("in", i), tangent("out", i)});
            }
        }
        Tween::CurveInterpolation interpolation = Tween::CurveInterpolation::Linear;
        // An unknown mode is logged, but the track stays and uses the linear default.
        if (mode == "hermite" || mode == "smooth") interpolation = Tween::CurveInterpolation::Hermite;
        else if (mode == "constant") interpolation = Tween::CurveInterpolation::Constant;
        else if (!mode.empty() && mode != "linear") Error("clip \"" + clipName + "\" has an unknown interpolation \"" + mode + "\"");
        for (auto& keysOfOne : perComponent) {
            Tween::AnimationCurve curve(std::move(keysOfOne), interpolation);
            // Smoothing is only for tracks without any tangents of their own. Once a single key
            // supplies one, the keys that lack them keep 0.
            if (interpolation == Tween::CurveInterpolation::Hermite && !tangentsGiven) curve.SmoothTangents();
            track.Curves.push_back(std::move(curve));
        }
        return true;
    }

    std::string _name;
};

// Matching is exact, including case. Without a value the caller drops the parameter, and whatever
// refers to it by name then fails to find it.
std::optional<ParameterType> ParameterTypeOf(const std::string& s) {
    if (s == "trigger") return ParameterType::Trigger;
    if (s == "bool") return ParameterType::Bool;
    if (s == "float") return ParameterType::Float;
    if (s == "int") return ParameterType::Int;
    return std::nullopt;
}

// "true" and "false" are second spellings of "if" and "ifNot". An empty mode has no value here;
// readTransition treats it as If before calling.
std::optional<ConditionMode> ModeOf(const std::string& s) {
    if (s == "if" || s == "true") return ConditionMode::If;
    if (s == "ifNot" || s == "false") return ConditionMode::IfNot;
    if (s == "greater") return ConditionMode::Greater;
    if (s == "less") return ConditionMode::Less;
    if (s == "equals") return ConditionMode::Equals;
    if (s == "notEqual") return ConditionMode::NotEqual;
    return std::nullopt;
}

// The parse call has exceptions turned off, so malformed text comes back as a discarded value that
// is tested here instead of being thrown. Both failures are logged through the reader passed in.
std::optional<json> ReadJsonFile(const std::filesystem::path& file, const Reader& reader, const std::string& what) {
    std::ifstream in(file);
    if (!in) {
        reader.Error("no " + what + " file " + file.string());
        return std::nullopt;
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        reader.Error(what + " file " + file.string() + " is not JSON");
        return std::nullopt;
    }
    return doc;
}

}  // namespace

// The index is what states and conditions store, so the order of Parameters must not change once
// layers have been read. With duplicate names the first one is found.
int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindClip(const std::string& name) const {
    for (std::size_t i = 0; i < Clips.size(); ++i) {
        if (Clips[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindLayer(const std::string& name) const {
    for (std::size_t i = 0; i < Layers.size(); ++i) {
        if (Layers[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
    // A layer out of range gives the same -1 as an unknown state, so callers need no range check
    // of their own.
    if (layer < 0 || layer >= static_cast<int>(Layers.size())) return -1;
    const auto& states = Layers[static_cast<std::size_t>(layer)].States;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// Never returns null. A document that isn't an object gives a controller with only its name set,
// and one without layers still keeps its clips and parameters.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& doc, const std::string& name,
                                                                      const std::filesystem::path& clipFolder) {
    auto c = std::make_shared<AnimatorController>();
    c->Name = name;
    const Reader reader(name);
    if (!doc.is_object()) {
        reader.Error("the controller is not an object");
        return c;
    }

    if (const json* clips = Reader::Field(doc, "clips"); clips != nullptr && clips->is_array()) {
        for (const json& entry : *clips) {
            // Declared outside the branch because source may point into it; the parsed file has to
            // live until ReadClip is done.
            std::optional<json> fromFile;
            const json* source = &entry;
            if (entry.is_string()) {
                fromFile = ReadJsonFile(clipFolder / (entry.get<std::string>() + ".json"), reader, "clip");
                if (!fromFile) continue;
                source = &*fromFile;
            }
            AnimationClip clip;
            if (!reader.ReadClip(*source, clip)) continue;
            // The check uses the name inside the clip, not the file name it was listed under. The
            // first definition stays.
            if (c->FindClip(clip.Name) >= 0) {
                reader.Error("clip \"" + clip.Name + "\" is defined twice");
                continue;
            }
            c->Clips.push_back(std::move(clip));
        }
    }
    // One slot per animated (path, property), shared by every clip.
    for (auto& clip : c->Clips) {
        // Runs once all clips are in. Bindings only grows, so an index handed to a track stays
        // right.
        for (auto& track : clip.Tracks) {
            // Sprite and active tracks have no curves and count as one component.
            const int components = track.Curves.empty() ? 1 : static_cast<int>(track.Curves.size());
            auto it = std::find_if(c->Bindings.begin(), c->Bindings.end(), [&](const Binding& b) {
                return b.Path == track.Path && b.Property == track.Property;
            });
            if (it == c->Bindings.end()) {
                c->Bindings.push_back({track.Path, track.Property, track.Kind, components});
                track.Binding = static_cast<int>(c->Bindings.size()) - 1;
            } else {
                // The slot must fit the widest track that shares it: if one clip animates a
                // position with two values and another with three, both get the same binding with
                // 3 components.
                it->Components = std::max(it->Components, components);
                track.Binding = static_cast<int>(it - c->Bindings.begin());
            }
        }
    }

    if (const json* params = Reader::Field(doc, "parameters"); params != nullptr && params->is_array()) {
        for (const json& p : *params) {
            Parameter param;
            param.Name = Reader::Text(p, "name");
            const auto type = ParameterTypeOf(Reader::Text(p, "type"));
            if (param.Name.empty() || !type) {
                reader.Error("parameter \"" + param.Name + "\" has no name or an unknown type");
                continue;
            }
            param.Type = *type;
            if (const json* d = Reader::Field(p, "default"); d != nullptr) {
                // Defaults are kept as floats whatever the parameter's type, so true becomes 1. A
                // default of another JSON type is ignored without an error.
                if (d->is_boolean()) param.Default = d->get<bool>() ? 1.0F : 0.0F;
                if (d->is_number()) param.Default = d->get<float>();
            }
            c->Parameters.push_back(std::move(param));
        }
    }

    const json* layers = Reader::Field(doc, "layers");
    if (layers == nullptr || !layers->is_array() || layers->empty()) {
        reader.Error("the controller has no layers");
        return c;
    }
    for (const json& l : *layers) {
        Layer layer;
        layer.Name = Reader::Text(l, "name");
        // Layers holds only the layers kept so far. If the first one in the file is dropped for
        // having no states, the next one gets the default weight of 1.
        layer.Weight = Reader::Number(l, "weight", c->Layers.empty() ? 1.0F : 0.0F);
        if (const json* states = Reader::Field(l, "states"); states != nullptr && states->is_array()) {
            for (const json& s : *states) {
                State state;
                state.Name = Reader::Text(s, "name");
                state.Speed = Reader::Number(s, "speed", 1.0F);
                const std::string clip = Reader::Text(s, "clip");
                if (!clip.empty()) {
                    state.Clip = c->FindClip(clip);
                    // The state stays, with -1 as its clip. Each entry in the file must yield
                    // exactly one state, because the transition pass below matches the two by
                    // position.
                    if (state.Clip < 0) reader.Error("state \"" + state.Name + "\" names a missing clip \"" + clip + "\"");
                }
                // Gives -1 both when the key is absent and when it names a parameter that is
                // missing or not a float; only the second case is logged.
                auto floatParameter = [&](const char* key) {
                    const std::string param = Reader::Text(s, key);
                    if (param.empty()) return -1;
                    const int i = c->FindParameter(param);
                    if (i < 0 || c->Parameters[static_cast<std::size_t>(i)].Type != ParameterType::Float) {
                        reader.Error("state \"" + state.Name + "\" names a missing float parameter \"" + param + "\"");
                        return -1;
                    }
                    return i;
                };
                state.SpeedParameter = floatParameter("speedParameter");
                state.OffsetParameter = floatParameter("offsetParameter");
                layer.States.push_back(std::move(state));
            }
        }
        // A dropped layer leaves no gap: layer indices count the kept layers, so those after it
        // move down by one.
        if (layer.States.empty()) {
            reader.Error("layer \"" + layer.Name + "\" has no states");
            continue;
        }
        // The layer isn't in the controller yet, so FindState can't search it.
        auto findState = [&](const std::string& n) {
            for (std::size_t i = 0; i < layer.States.size(); ++i) {
                if (layer.States[i].Name == n) return static_cast<int>(i);
            }
            return -1;
        };
        const std::string def = Reader::Text(l, "default");
        // Without a name the first state is the default. The check above made sure there is one,
        // so index 0 is valid here and in the fallback below.
        layer.DefaultState = def.empty() ? 0 : findState(def);
        if (layer.DefaultState < 0) {
            reader.Error("layer \"" + layer.Name + "\" names a missing default state \"" + def + "\"");
            layer.DefaultState = 0;
        }
        // Any fault rejects the whole transition. A bad condition isn't just left out, since the
        // transition would then go ahead on fewer conditions than the file asks for.
        auto readTransition = [&](const json& t, const std::string& from) -> std::optional<Transition> {
            Transition tr;
            const std::string to = Reader::Text(t, "to");
            tr.To = findState(to);
            if (tr.To < 0) {
                reader.Error("transition from \"" + from + "\" names a missing state \"" + to + "\"");
                return std::nullopt;
            }
            tr.HasExitTime = Reader::Flag(t, "hasExitTime", false);
            tr.ExitTime = Reader::Number(t, "exitTime", 1.0F);
            tr.Duration = std::max(0.0F, Reader::Number(t, "duration", 0.0F));
            tr.Offset = Reader::Number(t, "offset", 0.0F);
            tr.CanTransitionToSelf = Reader::Flag(t, "canTransitionToSelf", false);
            if (const json* conds = Reader::Field(t, "conditions"); conds != nullptr && conds->is_array()) {
                for (const json& k : *conds) {
                    const std::string param = Reader::Text(k, "parameter");
                    Condition cond;
                    cond.Parameter = c->FindParameter(param);
                    const std::string modeName = Reader::Text(k, "mode");
                    // A condition without a mode means If, which suits a trigger or bool named on
                    // its own.
                    const auto mode = modeName.empty() ? std::optional(ConditionMode::If) : ModeOf(modeName);
                    if (cond.Parameter < 0 || !mode) {
                        reader.Error("transition from \"" + from + "\" to \"" + to + "\" has a condition on a missing parameter \"" +
                                     param + "\" or an unknown mode \"" + modeName + "\"");
                        return std::nullopt;
                    }
                    cond.Mode = *mode;
                    cond.Threshold = Reader::Number(k, "value", 0.0F);
                    tr.Conditions.push_back(cond);
                }
            }
            // With neither, nothing would say when to leave the state.
            if (tr.Conditions.empty() && !tr.HasExitTime) {
                reader.Error("transition from \"" + from + "\" to \"" + to + "\" has neither conditions nor an exit time");
                return std::nullopt;
            }
            return tr;
        };
        // A second pass, since a transition may lead to a state listed later: if "idle" is first
        // and "run" second, idle's transition finds "run" only once both are in. The entries and
        // layer.States line up one to one, so i must advance even for a state without transitions.
        if (const json* states = Reader::Field(l, "states"); states != nullptr) {
            std::size_t i = 0;
            for (const json& s : *states) {
                if (const json* ts = Reader::Field(s, "transitions"); ts != nullptr && ts->is_array()) {
                    for (const json& t : *ts) {
                        if (auto tr = readTransition(t, layer.States[i].Name)) layer.States[i].Transitions.push_back(*tr);
                    }
                }
                ++i;
            }
        }
        // These belong to the layer, not to a state; the "Any State" text is used only in error
        // messages.
        if (const json* any = Reader::Field(l, "anyState"); any != nullptr && any->is_array()) {
            for (const json& t : *any) {
                if (auto tr = readTransition(t, "Any State")) layer.AnyState.push_back(*tr);
            }
        }
        c->Layers.push_back(std::move(layer));
    }
    return c;
}

// One folder serves both for controller files and for the clip files they name.
AnimationLibrary::AnimationLibrary(std::filesystem::path folder) : _folder(std::move(folder)) {}
AnimationLibrary::AnimationLibrary() : AnimationLibrary(Settings::ContentDirectory() / "anim") {}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& key) {
    // Held through the file read and the parse, so two threads that ask for the same key load it
    // once and share the result. Other keys wait meanwhile.
    std::lock_guard lock(_mutex);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    const Reader reader(key);
    auto doc = ReadJsonFile(_folder / (key + ".json"), reader, "controller");
    // A failure isn't cached, so the next request tries the file again and logs again.
    if (!doc) return nullptr;
    auto controller = AnimatorController::FromJson(*doc, key, _folder);
    // The cache keeps its own reference, so the controller outlives its users. One that loaded
    // with errors is cached too, and later calls return it without repeating them.
    _cache.emplace(key, controller);
    return controller;
}

}  // namespace Engine::Animation
