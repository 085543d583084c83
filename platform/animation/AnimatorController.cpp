// Loading of animator controllers from JSON, strictly: every object's keys are known,
// every name resolves, every number is in range; the first problem found is reported
// with the asset, the place and the field.
//
// Sections: [Lookup] [Conditions] [Parser: helpers] [Parser: parameters]
//           [Parser: structure] [Parser: transitions and clips] [Parser: behaviours]
#include "animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace Engine::Animation {

using nlohmann::json;

// [Lookup] ---------------------------------------------------------------------------

RootMotionSample RootMotion::SampleKeys(const float normalizedTime) const {
    // Keys are taken to be sorted by time, which ParseClip enforces. No keys gives a default
    // sample; a time before the first key or past the last holds that key's values, so nothing is
    // extrapolated.
    if (keys.empty()) return {};
    if (normalizedTime <= keys.front().time) return {keys.front().velocityX, keys.front().velocityZ, keys.front().turn};
    // Finds the first key at or after the time and blends linearly from the one before it. With
    // keys at 0 and 0.5 whose velocityZ is 1 and 3, time 0.25 gives t = 0.5 and velocityZ 2. Two
    // keys sharing a time make a step: exactly at that time the earlier one answers, just past it
    // the blend starts from the later one.
    for (size_t i = 1; i < keys.size(); ++i) {
        const RootMotionKey& b = keys[i];
        if (normalizedTime <= b.time) {
            const RootMotionKey& a = keys[i - 1];
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (normalizedTime - a.time) / span : 1.0f;
            return {a.velocityX + (b.velocityX - a.velocityX) * t, a.velocityZ + (b.velocityZ - a.velocityZ) * t,
                    a.turn + (b.turn - a.turn) * t};
        }
    }
    // Reached past the last key, and also by a NaN time, since each comparison with NaN is false.
    return {keys.back().velocityX, keys.back().velocityZ, keys.back().turn};
}

namespace {

// Name hashes are spread well already; the multiply mixes their low bits for the mask.
uint32_t SlotOf(const int32_t nameHash, const uint32_t mask) {
    // The shift keeps bits 16 to 31 of the wrapped 32-bit product, and the mask folds them into
    // the table. The mask must be a power of two less one, so table sizes are always doubled,
    // never rounded to the exact need.
    return (static_cast<uint32_t>(nameHash) * 0x9E3779B1u >> 16) & mask;
}

}  // namespace

// Maps a name hash to the parameter's index, or -1, by linear probing from the slot SlotOf gives.
// The search ends at the hash or at the first empty slot, so it depends on BuildParameterSlots
// leaving empty slots and on nothing being removed from the table.
int32_t AnimatorController::FindParameter(const int32_t nameHash) const {
    // The table stays unbuilt when the JSON has no "parameters" field. Without this return the
    // mask would wrap to all ones and the first probe would read outside the vector.
    if (parameterSlots_.empty()) return -1;
    const auto mask = static_cast<uint32_t>(parameterSlots_.size() - 1);
    for (uint32_t slot = SlotOf(nameHash, mask);; slot = (slot + 1) & mask) {
        const ParameterSlot& entry = parameterSlots_[slot];
        // A negative index marks an empty slot. An inserted hash would have been placed here or
        // earlier on its probe path, so it cannot lie further on.
        if (entry.index < 0) return -1;
        if (entry.nameHash == nameHash) return entry.index;
    }
}

// Rebuilds the whole table from parameters_, so it must run after the last parameter is added and
// before the first FindParameter that expects to find one. Five parameters need at least 10 slots
// and get 16, with mask 15. Hashes must be distinct, as ParseParameters ensures: of two equal ones
// the later would never be found.
void AnimatorController::BuildParameterSlots() {
    // At most half full, so a probe always meets an empty slot.
    std::size_t size = 8;
    while (size < parameters_.size() * 2) size *= 2;
    parameterSlots_.assign(size, {});
    const auto mask = static_cast<uint32_t>(size - 1);
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        uint32_t slot = SlotOf(parameters_[i].nameHash, mask);
        while (parameterSlots_[slot].index >= 0) slot = (slot + 1) & mask;
        // The stored index is the parameter's position in parameters_, the number that conditions,
        // clips and feedsAnyState_ use, so reordering parameters_ afterwards would break them all.
        parameterSlots_[slot] = {parameters_[i].nameHash, static_cast<int32_t>(i)};
    }
}

// Compares the full path inside the layer, such as "Catch Pass/From Left", without the layer's
// name. A bad layer index gives -1, like an unknown path. The scan is linear, and paths are unique
// within a layer, so at most one state matches.
int32_t AnimatorController::FindState(const int32_t layer, const std::string_view path) const {
    if (layer < 0 || layer >= static_cast<int32_t>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].path == path) return static_cast<int32_t>(i);
    }
    return -1;
}

// The same scan over the layer's machines. Paths are unique across states and machines together,
// so a path found here is never also found by FindState.
int32_t AnimatorController::FindStateMachine(const int32_t layer, const std::string_view path) const {
    if (layer < 0 || layer >= static_cast<int32_t>(layers_.size())) return -1;
    const auto& machines = layers_[layer].machines;
    for (size_t i = 0; i < machines.size(); ++i) {
        if (machines[i].path == path) return static_cast<int32_t>(i);
    }
    return -1;
}

// Precomputes three tables: which parameters any-state transitions read, which machines hold each
// state, and which any-state transitions each state may take. They are derived from the finished
// layers and hold indices and bit positions, so a change of states, machines, parents or any-state
// transitions afterwards would leave them stale.
void AnimatorController::BuildMembership() {
    // One flag per parameter, shared by all layers: a parameter read by the any-state conditions
    // of a single layer is marked for the whole controller.
    feedsAnyState_.assign(parameters_.size(), 0);
    const auto markInputs = [&](const std::vector<AnimatorTransition>& transitions) {
        for (const AnimatorTransition& t : transitions) {
            for (const AnimatorCondition& c : t.conditions) feedsAnyState_[static_cast<size_t>(c.parameter)] = 1;
        }
    };
    for (const AnimatorControllerLayer& layer : layers_) markInputs(layer.anyStateTransitions);
    membership_.assign(layers_.size(), {});
    for (size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorControllerLayer& layer = layers_[l];
        MachineMembership& m = membership_[l];
        m.machines = static_cast<int32_t>(layer.machines.size());
        // Rounds up to whole 64-bit words: 64 machines take one word per state, 65 take two. Row s
        // starts at s * words.
        m.words = (m.machines + 63) / 64;
        m.bits.assign(layer.states.size() * m.words, 0);
        for (size_t s = 0; s < layer.states.size(); ++s) {
            uint64_t* const row = m.bits.data() + s * m.words;
            // Walks from the state's own machine up to the root, setting a bit for each, so a
            // state counts as inside all of its enclosing machines and not just the innermost.
            // Machine 70 is bit 6 of word 1. The walk ends because the root's parent is -1.
            for (int32_t machine = layer.states[s].machine; machine >= 0; machine = layer.machines[machine].parent) {
                row[machine >> 6] |= uint64_t{1} << (machine & 63);
            }
        }
        const auto& any = layer.anyStateTransitions;
        m.anyWords = static_cast<int32_t>((any.size() + 63) / 64);
        m.anyAllowed.assign(layer.states.size() * m.anyWords, 0);
        // A separate pass, since the IsStateInMachine test needs the machine bits set above. Bit i
        // of a state's row says that any-state transition i is not ruled out by the state itself;
        // its conditions are still to be checked.
        for (size_t s = 0; s < layer.states.size(); ++s) {
            const auto state = static_cast<int32_t>(s);
            for (size_t i = 0; i < any.size(); ++i) {
                const AnimatorTransition& t = any[i];
                // With canTransitionToSelf nothing is skipped. Otherwise a transition is ruled out
                // when its target is this very state, or a machine that holds this state at any
                // depth.
                const bool skipped = !t.canTransitionToSelf &&
                                     ((t.destinationKind == TransitionDestination::State && t.destination == state) ||
                                      (t.destinationKind == TransitionDestination::StateMachine &&
                                       IsStateInMachine(static_cast<int32_t>(l), state, t.destination)));
                if (!skipped) m.anyAllowed[s * m.anyWords + i / 64] |= uint64_t{1} << (i % 64);
            }
        }
    }
}

// Sorts each layer's any-state transitions by the integer that one chosen parameter must equal, so
// that a check can look at one short row instead of the whole list. A row holds every transition
// that could fire for its value, but being in it proves nothing: all of the conditions must still
// be tested.
void AnimatorController::BuildAnyStateKeys() {
    // A key in range of an exact conversion; the condition compares the int with the threshold cast so.
    const auto keyOf = [](const AnimatorCondition& c, const int32_t parameter, int32_t& key) {
        // Equals is the one mode that pins the parameter to a single value. A transition that
        // tests it with Greater or NotEqual counts as having no key and goes into all rows.
        if (c.mode != AnimatorConditionMode::Equals || c.parameter != parameter) return false;
        // Written as a negated "less than" so that NaN is refused too. The bound lies below the
        // int32 limit of about 2.147e9, which keeps the cast on the next line defined.
        if (!(std::fabs(c.threshold) < 1.0e9f)) return false;
        key = static_cast<int32_t>(c.threshold);
        return true;
    };
    // The first usable Equals on the parameter gives the key. If a transition tests the same
    // parameter twice, as equal to 3 and to 5, it is filed under 3 and its conditions still
    // decide.
    const auto keyOfTransition = [&](const AnimatorTransition& t, const int32_t parameter, int32_t& key) {
        for (const AnimatorCondition& c : t.conditions) {
            if (keyOf(c, parameter, key)) return true;
        }
        return false;
    };
    // Keys spanning more values than this are not worth a row each.
    constexpr int64_t kMostRows = 1024;
    // The rows of all layers lie one after another in anyStateCandidates_, so both containers are
    // reset together and a second call starts afresh.
    anyStateKeys_.assign(layers_.size(), {});
    anyStateCandidates_.clear();
    for (size_t l = 0; l < layers_.size(); ++l) {
        const auto& any = layers_[l].anyStateTransitions;
        AnyStateKey& key = anyStateKeys_[l];
        // The parameter keying the most transitions, the lowest index on a tie.
        std::vector<int32_t> keyed(parameters_.size(), 0);
        for (const AnimatorTransition& t : any) {
            for (size_t p = 0; p < parameters_.size(); ++p) {
                int32_t k = 0;
                // Adds at most one per transition and parameter, so keyed[p] is the number of
                // transitions that p would sort out, however many conditions test it.
                if (keyOfTransition(t, static_cast<int32_t>(p), k)) ++keyed[p];
            }
        }
        int32_t best = 0;
        for (size_t p = 0; p < parameters_.size(); ++p) {
            if (keyed[p] > best) {
                best = keyed[p];
                key.parameter = static_cast<int32_t>(p);
            }
        }
        // This empty range stands for "no key": the row loop below then runs once, for value 0,
        // and makes a single row with all the transitions.
        int64_t lowest = 0;
        int64_t highest = -1;
        if (key.parameter >= 0) {
            // The sentinels are always replaced, because a parameter was chosen only if at least
            // one transition has a key on it.
            lowest = std::numeric_limits<int64_t>::max();
            highest = std::numeric_limits<int64_t>::min();
            for (const AnimatorTransition& t : any) {
                int32_t k = 0;
                if (!keyOfTransition(t, key.parameter, k)) continue;
                lowest = std::min<int64_t>(lowest, k);
                highest = std::max<int64_t>(highest, k);
            }
            // The row count follows the span, not the number of keys: keys 0 and 5000 alone would
            // need 5001 rows. The layer then falls back to the single row of all transitions; the
            // parameter with the next most keys is not tried.
            if (highest - lowest >= kMostRows) {
                key.parameter = -1;
                lowest = 0;
                highest = -1;
            }
        }
        // The key value of row 0: a value v within the range belongs to row v - first. Keys 2 and
        // 5 give first = 2, rows 0 to 3 for the values 2 to 5, and row 4 for all other values.
        key.first = static_cast<int32_t>(lowest);
        // A row per key value, then the row of every other value: the transitions without a key.
        for (int64_t value = lowest; value <= highest + 1; ++value) {
            const auto begin = static_cast<int32_t>(anyStateCandidates_.size());
            // Going through the list in index order keeps the authored order within each row. The
            // first transition that fires from a row is therefore the first that would fire from
            // the full list.
            for (size_t i = 0; i < any.size(); ++i) {
                int32_t k = 0;
                const bool hasKey = key.parameter >= 0 && keyOfTransition(any[i], key.parameter, k);
                // For the extra last row, value is highest + 1 and the first half of the test
                // alone decides, leaving just the transitions without a key.
                if (!hasKey || (value <= highest && k == value)) anyStateCandidates_.push_back(static_cast<int32_t>(i));
            }
            // A half-open range, begin included and end not, so a row without transitions is
            // simply begin == end.
            key.rows.emplace_back(begin, static_cast<int32_t>(anyStateCandidates_.size()));
        }
    }
}

// Finds the state that entering a machine leads to. In each machine the first entry transition
// whose conditions hold wins, else the machine's default, and a result that is itself a machine is
// entered in turn. The values are only read, so no trigger is reset here. The layer must be valid;
// a negative machine gives -1.
int32_t AnimatorController::ResolveEntry(const int32_t layer, int32_t machine,
                                         const std::span<const ParameterValue> values) const {
    const AnimatorControllerLayer& l = layers_[layer];
    // Entry destinations always lie strictly inside their machine, so this descends.
    while (machine >= 0) {
        const AnimatorStateMachine& m = l.machines[machine];
        TransitionDestination kind = m.defaultKind;
        int32_t destination = m.defaultDestination;
        for (const AnimatorTransition& t : m.entryTransitions) {
            if (ConditionsHold(*this, t.conditions, values)) {
                kind = t.destinationKind;
                destination = t.destination;
                break;
            }
        }
        // The parser allows no Exit destination for defaults and entry transitions, so whatever is
        // not a state here is a machine to go down into.
        if (kind == TransitionDestination::State) return destination;
        machine = destination;
    }
    return -1;
}

// [Conditions] -----------------------------------------------------------------------

// [Parser: helpers] ------------------------------------------------------------------

class ControllerParser {
public:
    // The registry and the error string are kept by reference and must outlive the parser; the
    // asset name is copied. The error string is written on failure only, so a caller should judge
    // by the returned pointer and not by an empty string.
    ControllerParser(const std::string_view asset, const BehaviourRegistry& registry, std::string& error)
        : asset_(asset), registry_(registry), error_(error) {}

    // For one call per parser: scratch_ is not cleared at the start, so the paths of an earlier
    // run would be taken for duplicates.
    std::shared_ptr<AnimatorController> Run(const json& root);

private:
    // A machine already registered whose links are still to be read. The pointer leads into the
    // JSON given to Run and is good only while that document lives unchanged.
    struct PendingMachine {
        const json* object;
        int32_t index;
    };
    struct PendingState {
        const json* object;
        int32_t index;
    };
    // A behaviour noted in the first pass and configured last. The flag tells whether index counts
    // in the layer's machines or its states, and the place text is kept because the error is
    // raised long after the owner was parsed.
    struct PendingBehaviour {
        const json* object;
        bool onStateMachine;
        int32_t index;
        std::string where;
    };
    // What one layer's parsing needs but the controller does not keep: path lookups for Resolve
    // and the duplicate checks, and the work put off until all names are known.
    struct LayerScratch {
        std::unordered_map<std::string, int32_t> statesByPath;
        std::unordered_map<std::string, int32_t> machinesByPath;
        std::vector<PendingMachine> machines;
        std::vector<PendingState> states;
        std::vector<PendingBehaviour> behaviours;
    };

    // Returns false so that a caller can report and stop in one statement. It overwrites the
    // string, so the first problem is the one reported only because callers give up at once. For
    // asset "Hero" a result reads: Hero: layers[0].weight: expected 0 to 1
    bool Fail(const std::string& where, const std::string& problem) {
        error_ = (asset_.empty() ? "" : asset_ + ": ") + where + ": " + problem;
        return false;
    }
    bool CheckKeys(const json& object, std::initializer_list<std::string_view> known, const std::string& where);
    // ReadNumber and ReadBool treat a missing key as success and leave the value untouched, so the
    // default of the struct's field stands. ReadName differs: it fails when the key is missing or
    // its string is empty.
    bool ReadNumber(const json& object, std::string_view key, float& value, const std::string& where);
    bool ReadBool(const json& object, std::string_view key, bool& value, const std::string& where);
    bool ReadName(const json& object, std::string_view key, std::string& value, const std::string& where);
    bool ParseParameters(const json& root);
    int32_t ParameterIndex(const json& name, const std::string& where, std::initializer_list<AnimatorControllerParameterType> types);
    bool ParseLayer(const json& object, int32_t layerIndex);
    bool ParseMachineTree(const json& object, int32_t layerIndex, int32_t parent, const std::string& name);
    bool ParseState(const json& object, int32_t layerIndex, int32_t machine);
    bool Resolve(int32_t layerIndex, int32_t fromMachine, const std::string& name, TransitionDestination& kind,
                 int32_t& index) const;
    // The two flags say where the transition is written. allowExit is false where no enclosing
    // machine can be left; allowExitTime is true for a state's own transitions, and also makes
    // conditions or an exit time compulsory.
    bool ParseTransition(const json& object, int32_t layerIndex, int32_t scopeMachine, bool allowExit, bool allowExitTime,
                         const std::string& where, AnimatorTransition& transition);
    bool ParseTransitions(const json& object, std::string_view key, int32_t layerIndex, int32_t scopeMachine,
                          bool allowExit, bool allowExitTime, const std::string& where,
                          std::vector<AnimatorTransition>& out);
    bool ParseConditions(const json& list, const std::string& where, std::vector<AnimatorCondition>& out);
    bool ParseClip(const json& object, int32_t layerIndex, int32_t stateIndex);
    bool ParseMachineLinks(const json& object, int32_t layerIndex, int32_t machineIndex);
    bool InsideMachine(int32_t layerIndex, int32_t machine, TransitionDestination kind, int32_t index) const;
    bool ParseBehaviours(int32_t layerIndex);
    std::string StateWhere(int32_t layerIndex, int32_t state) const;
    std::string MachineWhere(int32_t layerIndex, int32_t machine) const;

    std::string asset_;
    const BehaviourRegistry& registry_;
    std::string& error_;
    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerScratch> scratch_;
};

// Refuses a non-object first, so callers can look up keys afterwards without testing the type
// again. A misspelt optional field is caught here; without this it would silently leave its
// default in place.
bool ControllerParser::CheckKeys(const json& object, const std::initializer_list<std::string_view> known,
                                 const std::string& where) {
    if (!object.is_object()) return Fail(where, "expected an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            return Fail(where, "unknown field \"" + it.key() + "\"");
        }
    }
    return true;
}

namespace {
// A number that a float holds (a double past its range would convert to no value at all).
bool IsFloat(const json& value) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool IsInt32(const json& value) {
    // Non-negative integers from parsed text are held as unsigned 64-bit values. They are compared
    // as such, since read as int64 a value past its range would wrap to a negative number and
    // could pass the test below.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // Numbers written with a fraction or exponent are floating-point to the JSON library, so 3.0
    // is refused where 3 is accepted.
    if (!value.is_number_integer()) return false;
    const int64_t v = value.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
}  // namespace

bool ControllerParser::ReadNumber(const json& object, const std::string_view key, float& value,
                                  const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!IsFloat(*it)) return Fail(where + "." + std::string(key), "expected a finite number");
    value = it->get<float>();
    return true;
}

bool ControllerParser::ReadBool(const json& object, const std::string_view key, bool& value, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return Fail(where + "." + std::string(key), "expected true or false");
    value = it->get<bool>();
    return true;
}

bool ControllerParser::ReadName(const json& object, const std::string_view key, std::string& value,
                                const std::string& where) {
    const auto it = object.find(key);
    // The type is tested before the string is fetched, because fetching a string from another type
    // of value throws.
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
        return Fail(where + "." + std::string(key), "expected a non-empty string");
    }
    value = it->get<std::string>();
    return true;
}

std::string ControllerParser::StateWhere(const int32_t layerIndex, const int32_t state) const {
    const AnimatorControllerLayer& l = controller_->layers_[layerIndex];
    return "layer \"" + l.name + "\", state \"" + l.states[state].path + "\"";
}

std::string ControllerParser::MachineWhere(const int32_t layerIndex, const int32_t machine) const {
    const AnimatorControllerLayer& l = controller_->layers_[layerIndex];
    return machine == 0 ? "layer \"" + l.name + "\", root"
                        : "layer \"" + l.name + "\", state machine \"" + l.machines[machine].path + "\"";
}

// The order of the steps matters: parameters first, as layers name them; then all layers; then the
// derived tables; and behaviours last. On failure it returns null with the error set, and the
// half-built controller is never handed out.
std::shared_ptr<AnimatorController> ControllerParser::Run(const json& root) {
    controller_ = std::make_shared<AnimatorController>();
    if (!CheckKeys(root, {"name", "parameters", "layers"}, "top level")) return nullptr;
    controller_->name_ = asset_;
    // The name is optional although ReadName demands its key, hence the test for presence. Without
    // it the asset name set above remains.
    if (root.contains("name") && !ReadName(root, "name", controller_->name_, "top level")) return nullptr;
    if (!ParseParameters(root)) return nullptr;
    const auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
        Fail("layers", "expected a non-empty list");
        return nullptr;
    }
    // Both vectors get their final size before the first layer is parsed, so the references to a
    // layer or its scratch held during parsing are never invalidated by growth.
    scratch_.resize(layers->size());
    controller_->layers_.resize(layers->size());
    for (size_t i = 0; i < layers->size(); ++i) {
        if (!ParseLayer((*layers)[i], static_cast<int32_t>(i))) return nullptr;
    }
    // The tables need the complete layers, and must be ready before ParseBehaviours, which hands
    // the controller to each behaviour's Configure: a behaviour may then look up states and
    // parameters of any layer, later ones included.
    controller_->BuildMembership();
    controller_->BuildAnyStateKeys();
    for (size_t i = 0; i < layers->size(); ++i) {
        if (!ParseBehaviours(static_cast<int32_t>(i))) return nullptr;
    }
    return controller_;
}

// [Parser: parameters] ---------------------------------------------------------------

bool ControllerParser::ParseParameters(const json& root) {
    const auto list = root.find("parameters");
    if (list == root.end()) return true;
    if (!list->is_array()) return Fail("parameters", "expected a list");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        const std::string where = "parameters[" + std::to_string(i) + "]";
        if (!CheckKeys(p, {"name", "type", "default"}, where)) return false;
        AnimatorControllerParameter parameter;
        if (!ReadName(p, "name", parameter.name, where)) return false;
        std::string type;
        if (!ReadName(p, "type", type, where)) return false;
        const auto defaultValue = p.find("default");
        if (type == "Float") {
            parameter.type = AnimatorControllerParameterType::Float;
            if (!ReadNumber(p, "default", parameter.defaultFloat, where)) return false;
        } else if (type == "Int") {
            parameter.type = AnimatorControllerParameterType::Int;
            if (defaultValue != p.end()) {
                // Checked by the integer test and not as a float, so a fraction or a number past
                // 32 bits is an error and is never rounded or cut off.
                if (!IsInt32(*defaultValue)) return Fail(where + ".default", "expected an integer of 32 bits");
                parameter.defaultInt = defaultValue->get<int32_t>();
            }
        } else if (type == "Bool" || type == "Trigger") {
            parameter.type = type == "Bool" ? AnimatorControllerParameterType::Bool : AnimatorControllerParameterType::Trigger;
            if (!ReadBool(p, "default", parameter.defaultBool, where)) return false;
        } else {
            return Fail(where + ".type", "expected Float, Int, Bool or Trigger, not \"" + type + "\"");
        }
        parameter.nameHash = StringToHash(parameter.name);
        for (const AnimatorControllerParameter& other : controller_->parameters_) {
            // Compares hashes, not names, because FindParameter tells parameters apart by hash
            // alone. This catches a repeated name and also two different names that happen to
            // share a hash.
            if (other.nameHash == parameter.nameHash) {
                return Fail(where + ".name", "\"" + parameter.name + "\" clashes with parameter \"" + other.name + "\"");
            }
        }
        controller_->parameters_.push_back(std::move(parameter));
    }
    // Built once the list is complete and before the layers are read, since ParameterIndex goes
    // through FindParameter.
    controller_->BuildParameterSlots();
    return true;
}

// Turns a parameter name in the JSON into its index, demanding one of the given types. On -1 the
// error is already set, so callers just return false and must not report again.
int32_t ControllerParser::ParameterIndex(const json& name, const std::string& where,
                                         const std::initializer_list<AnimatorControllerParameterType> types) {
    if (!name.is_string()) {
        Fail(where, "expected a parameter name");
        return -1;
    }
    const std::string text = name.get<std::string>();
    const int32_t index = controller_->FindParameter(StringToHash(text));
    if (index < 0) {
        Fail(where, "no parameter named \"" + text + "\"");
        return -1;
    }
    if (std::find(types.begin(), types.end(), controller_->parameters_[index].type) == types.end()) {
        Fail(where, "parameter \"" + text + "\" is of the wrong type here");
        return -1;
    }
    return index;
}

// [Parser: structure] ----------------------------------------------------------------

bool ControllerParser::ParseLayer(const json& object, const int32_t layerIndex) {
    const std::string where = "layers[" + std::to_string(layerIndex) + "]";
    if (!CheckKeys(object, {"name", "weight", "ikPass", "root", "anyState"}, where)) return false;
    AnimatorControllerLayer& layer = controller_->layers_[layerIndex];
    if (!ReadName(object, "name", layer.name, where)) return false;
    // Only earlier layers are compared, since the later ones have no name yet; each pair is still
    // checked once. The name also heads the text hashed for each state's full path, so two equal
    // names could give equal hashes.
    for (int32_t other = 0; other < layerIndex; ++other) {
        if (controller_->layers_[other].name == layer.name) return Fail(where + ".name", "duplicate layer name");
    }
    if (!ReadNumber(object, "weight", layer.defaultWeight, where)) return false;
    if (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f) return Fail(where + ".weight", "expected 0 to 1");
    if (!ReadBool(object, "ikPass", layer.ikPass, where)) return false;
    const auto root = object.find("root");
    if (root == object.end()) return Fail(where + ".root", "missing");
    if (!ParseMachineTree(*root, layerIndex, -1, "")) return false;

    LayerScratch& scratch = scratch_[layerIndex];
    // From here on no machine or state is added to the layer, so the indices noted and the
    // references taken into its vectors stay good.
    for (const PendingMachine& m : scratch.machines) {
        if (!ParseMachineLinks(*m.object, layerIndex, m.index)) return false;
    }
    for (const PendingState& s : scratch.states) {
        if (!ParseClip(*s.object, layerIndex, s.index)) return false;
    }
    // Names are resolved from the root machine, index 0. An any-state transition belongs to no
    // single state, so it has neither a machine to exit nor an exit time.
    if (!ParseTransitions(object, "anyState", layerIndex, 0, false, false, where + ".anyState",
                          layer.anyStateTransitions)) {
        return false;
    }
    // ParseTransition insists on conditions only where an exit time is allowed, so the demand is
    // made here for any-state transitions. An empty "conditions" list is refused as well.
    for (const AnimatorTransition& t : layer.anyStateTransitions) {
        if (t.conditions.empty()) return Fail(where + ".anyState", "an any-state transition needs conditions");
    }
    return true;
}

// Registers one machine, then its states, then its sub-machines by recursion. A machine therefore
// has a lower index than those inside it and the root is always 0, which MachineWhere, ParseClip
// and ParseMachineLinks rely on.
bool ControllerParser::ParseMachineTree(const json& object, const int32_t layerIndex, const int32_t parent,
                                        const std::string& name) {
    AnimatorControllerLayer& layer = controller_->layers_[layerIndex];
    LayerScratch& scratch = scratch_[layerIndex];
    const int32_t index = static_cast<int32_t>(layer.machines.size());
    AnimatorStateMachine machine;
    machine.name = name;
    machine.parent = parent;
    if (parent >= 0) {
        const AnimatorStateMachine& p = layer.machines[parent];
        machine.path = p.path.empty() ? name : p.path + "/" + name;
        machine.depth = p.depth + 1;
    }
    // The hashed text starts with the layer's name, joined with a dot, while the path itself
    // leaves it out. The root is hashed as the layer's name alone.
    machine.pathHash = StringToHash(machine.path.empty() ? layer.name : layer.name + "." + machine.path);
    // States and machines share one set of paths, because a destination is given by name alone: if
    // both kinds could have the same path, Resolve could not tell which was meant.
    if (scratch.machinesByPath.count(machine.path) != 0 || scratch.statesByPath.count(machine.path) != 0) {
        return Fail("layer \"" + layer.name + "\"", "two states or machines share the path \"" + machine.path + "\"");
    }
    scratch.machinesByPath[machine.path] = index;
    // Done before the children are parsed, as they read this machine's path and depth through its
    // index. The vector grows during the recursion, so only the index may be kept across it, not a
    // reference.
    layer.machines.push_back(std::move(machine));
    const std::string where = MachineWhere(layerIndex, index);
    // The root takes no "name" and no "transitions": it has no enclosing machine in which its name
    // or an exit from it would have a meaning.
    if (parent < 0) {
        if (!CheckKeys(object, {"default", "behaviours", "states", "machines", "entry"}, where)) return false;
    } else if (!CheckKeys(object, {"name", "default", "behaviours", "states", "machines", "entry", "transitions"},
                          where)) {
        return false;
    }
    scratch.machines.push_back({&object, index});
    if (const auto behaviours = object.find("behaviours"); behaviours != object.end()) {
        if (!behaviours->is_array()) return Fail(where + ".behaviours", "expected a list");
        // Behaviours are collected owner by owner: the machine's own, then those of its states,
        // then those of its sub-machines. This becomes their order in the layer.
        for (const json& b : *behaviours) scratch.behaviours.push_back({&b, true, index, where});
    }
    if (const auto states = object.find("states"); states != object.end()) {
        if (!states->is_array()) return Fail(where + ".states", "expected a list");
        for (const json& s : *states) {
            if (!ParseState(s, layerIndex, index)) return false;
        }
    }
    if (const auto machines = object.find("machines"); machines != object.end()) {
        if (!machines->is_array()) return Fail(where + ".machines", "expected a list");
        for (size_t i = 0; i < machines->size(); ++i) {
            const json& m = (*machines)[i];
            std::string childName;
            if (!m.is_object()) return Fail(where + ".machines[" + std::to_string(i) + "]", "expected an object");
            if (!ReadName(m, "name", childName, where + ".machines[" + std::to_string(i) + "]")) return false;
            // The slash separates the parts of a path. A child named "A/B" could not be told from
            // B inside A.
            if (childName.find('/') != std::string::npos) return Fail(where, "a name may not hold '/'");
            if (!ParseMachineTree(m, layerIndex, index, childName)) return false;
        }
    }
    return true;
}

// Registers the state's name, path and hashes only; ParseClip reads the rest once the layer's tree
// is complete. The unknown-field check comes after the state is stored, so that its message can
// name the state by its path.
bool ControllerParser::ParseState(const json& object, const int32_t layerIndex, const int32_t machine) {
    AnimatorControllerLayer& layer = controller_->layers_[layerIndex];
    LayerScratch& scratch = scratch_[layerIndex];
    const std::string owner = MachineWhere(layerIndex, machine);
    if (!object.is_object()) return Fail(owner + ".states", "expected objects");
    AnimatorState state;
    if (!ReadName(object, "name", state.name, owner + ".states")) return false;
    if (state.name.find('/') != std::string::npos) return Fail(owner, "a name may not hold '/'");
    const std::string& parentPath = layer.machines[machine].path;
    state.path = parentPath.empty() ? state.name : parentPath + "/" + state.name;
    state.nameHash = StringToHash(state.name);
    // For layer "Base" and a state "From Left" in machine "Catch Pass" this hashes "Base.Catch
    // Pass/From Left", while nameHash covers "From Left" alone and may be shared by states of
    // different machines.
    state.fullPathHash = StringToHash(layer.name + "." + state.path);
    state.machine = machine;
    if (scratch.statesByPath.count(state.path) != 0 || scratch.machinesByPath.count(state.path) != 0) {
        return Fail("layer \"" + layer.name + "\"", "two states or machines share the path \"" + state.path + "\"");
    }
    const int32_t index = static_cast<int32_t>(layer.states.size());
    scratch.statesByPath[state.path] = index;
    layer.states.push_back(std::move(state));
    // The local state has been moved from by now, so the text is built from the stored copy
    // through its index.
    const std::string where = StateWhere(layerIndex, index);
    if (!CheckKeys(object, {"name", "tag", "length", "loop", "speed", "speedParameter", "rootMotion", "events",
                            "transitions", "behaviours"},
                   where)) {
        return false;
    }
    scratch.states.push_back({&object, index});
    if (const auto behaviours = object.find("behaviours"); behaviours != object.end()) {
        if (!behaviours->is_array()) return Fail(where + ".behaviours", "expected a list");
        for (const json& b : *behaviours) scratch.behaviours.push_back({&b, false, index, where});
    }
    return true;
}

// [Parser: transitions and clips] ----------------------------------------------------

bool ControllerParser::Resolve(const int32_t layerIndex, const int32_t fromMachine, const std::string& name,
                               TransitionDestination& kind, int32_t& index) const {
    const AnimatorControllerLayer& layer = controller_->layers_[layerIndex];
    const LayerScratch& scratch = scratch_[layerIndex];
    // Relative to the machine it is written in first, then outward to the root.
    for (int32_t m = fromMachine; m >= 0; m = layer.machines[m].parent) {
        // From inside "Catch Pass" the name "Idle" is tried as "Catch Pass/Idle" and then as
        // "Idle", so a nearer name hides an outer one. The name may hold slashes itself: "Catch
        // Pass/From Left" works from the root. On failure nothing is reported and the outputs stay
        // as they were; the caller words the error.
        const std::string& base = layer.machines[m].path;
        const std::string path = base.empty() ? name : base + "/" + name;
        if (const auto s = scratch.statesByPath.find(path); s != scratch.statesByPath.end()) {
            kind = TransitionDestination::State;
            index = s->second;
            return true;
        }
        if (const auto sm = scratch.machinesByPath.find(path); sm != scratch.machinesByPath.end()) {
            kind = TransitionDestination::StateMachine;
            index = sm->second;
            return true;
        }
    }
    return false;
}

// Reads each condition from a short array, such as ["Speed", "Greater", 0.5] or ["Jump", "If"].
// The order of the list is kept.
bool ControllerParser::ParseConditions(const json& list, const std::string& where, std::vector<AnimatorCondition>& out) {
    if (!list.is_array()) return Fail(where, "expected a list of [parameter, mode, threshold]");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!c.is_array() || c.size() < 2 || c.size() > 3 || !c[1].is_string()) {
            return Fail(at, "expected [parameter, mode] or [parameter, mode, threshold]");
        }
        AnimatorCondition condition;
        const std::string mode = c[1].get<std::string>();
        using Type = AnimatorControllerParameterType;
        // The mode decides which parameter types are allowed: flags take Bool or Trigger, Greater
        // and Less take Float or Int, Equals and NotEqual take Int alone.
        enum class Operand { Flag, Number, Integer } operand = Operand::Flag;
        if (mode == "If") {
            condition.mode = AnimatorConditionMode::If;
        } else if (mode == "IfNot") {
            condition.mode = AnimatorConditionMode::IfNot;
        } else if (mode == "Greater" || mode == "Less") {
            condition.mode = mode == "Greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
            operand = Operand::Number;
        } else if (mode == "Equals" || mode == "NotEqual") {
            condition.mode = mode == "Equals" ? AnimatorConditionMode::Equals : AnimatorConditionMode::NotEqual;
            operand = Operand::Integer;
        } else {
            return Fail(at, "unknown mode \"" + mode + "\" (If, IfNot, Greater, Less, Equals, NotEqual)");
        }
        const bool needsThreshold = condition.mode != AnimatorConditionMode::If && condition.mode != AnimatorConditionMode::IfNot;
        // The number of elements must fit the mode exactly, so a threshold given to If or IfNot is
        // an error and is not quietly ignored.
        if (needsThreshold != (c.size() == 3)) return Fail(at, needsThreshold ? "missing threshold" : "unexpected threshold");
        if (needsThreshold) {
            if (!IsFloat(c[2])) return Fail(at, "expected a numeric threshold");
            if (condition.mode == AnimatorConditionMode::Equals || condition.mode == AnimatorConditionMode::NotEqual) {
                // Compared with an Int parameter, a fraction such as 2.5 could never be equal, so
                // it is refused at load. The test is on how the number is written: 2.0 is refused
                // too.
                if (!IsInt32(c[2])) return Fail(at, "expected an integer threshold");
            }
            condition.threshold = c[2].get<float>();
        }
        switch (operand) {
            case Operand::Flag: condition.parameter = ParameterIndex(c[0], at, {Type::Bool, Type::Trigger}); break;
            case Operand::Number: condition.parameter = ParameterIndex(c[0], at, {Type::Float, Type::Int}); break;
            case Operand::Integer: condition.parameter = ParameterIndex(c[0], at, {Type::Int}); break;
        }
        if (condition.parameter < 0) return false;
        out.push_back(condition);
    }
    return true;
}

bool ControllerParser::ParseTransition(const json& object, const int32_t layerIndex, const int32_t scopeMachine,
                                       const bool allowExit, const bool allowExitTime, const std::string& where,
                                       AnimatorTransition& transition) {
    if (!CheckKeys(object, {"to", "exit", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}, where)) {
        return false;
    }
    bool exit = false;
    if (!ReadBool(object, "exit", exit, where)) return false;
    const auto to = object.find("to");
    // The two flags being equal means either both are given or neither is. Writing "exit": false
    // beside "to" is allowed and changes nothing.
    if (exit == (to != object.end())) return Fail(where, "give exactly one of \"to\" and \"exit\"");
    if (exit) {
        if (!allowExit) return Fail(where + ".exit", "there is no enclosing state machine to exit here");
        transition.destinationKind = TransitionDestination::Exit;
    } else {
        if (!to->is_string()) return Fail(where + ".to", "expected a state or state-machine name");
        if (!Resolve(layerIndex, scopeMachine, to->get<std::string>(), transition.destinationKind, transition.destination)) {
            return Fail(where + ".to", "no state or state machine \"" + to->get<std::string>() + "\"");
        }
    }
    if (const auto conditions = object.find("conditions"); conditions != object.end()) {
        if (!ParseConditions(*conditions, where + ".conditions", transition.conditions)) return false;
    }
    // The mere presence of the key turns the exit time on, so 0 is a real exit time and differs
    // from leaving the field out. There is no upper limit, unlike for offset.
    if (object.contains("exitTime")) {
        if (!allowExitTime) return Fail(where + ".exitTime", "only transitions from a state have an exit time");
        transition.hasExitTime = true;
        if (!ReadNumber(object, "exitTime", transition.exitTime, where)) return false;
        if (transition.exitTime < 0.0f) return Fail(where + ".exitTime", "expected 0 or more");
    }
    if (!ReadNumber(object, "duration", transition.duration, where)) return false;
    if (transition.duration < 0.0f) return Fail(where + ".duration", "expected 0 or more");
    if (!ReadNumber(object, "offset", transition.offset, where)) return false;
    if (transition.offset < 0.0f || transition.offset > 1.0f) return Fail(where + ".offset", "expected 0 to 1");
    if (!ReadBool(object, "canTransitionToSelf", transition.canTransitionToSelf, where)) return false;
    // A state's transition with neither would have nothing to wait for. In this test allowExitTime
    // stands for "written on a state"; machine entries and exits may be unconditional.
    if (!transition.hasExitTime && transition.conditions.empty() && allowExitTime) {
        return Fail(where, "a transition needs conditions or an exit time");
    }
    return true;
}

// A missing list means no transitions. The authored order is kept, and it matters: where several
// could fire, the first one is taken.
bool ControllerParser::ParseTransitions(const json& object, const std::string_view key, const int32_t layerIndex,
                                        const int32_t scopeMachine, const bool allowExit, const bool allowExitTime,
                                        const std::string& where, std::vector<AnimatorTransition>& out) {
    const auto list = object.find(key);
    if (list == object.end()) return true;
    if (!list->is_array()) return Fail(where, "expected a list");
    for (size_t i = 0; i < list->size(); ++i) {
        AnimatorTransition transition;
        if (!ParseTransition((*list)[i], layerIndex, scopeMachine, allowExit, allowExitTime,
                             where + "[" + std::to_string(i) + "]", transition)) {
            return false;
        }
        out.push_back(std::move(transition));
    }
    return true;
}

// Tells whether a destination lies strictly inside a machine, at any depth, by walking up the
// parents. An Exit destination is never inside.
bool ControllerParser::InsideMachine(const int32_t layerIndex, const int32_t machine, const TransitionDestination kind,
                                     const int32_t index) const {
    const AnimatorControllerLayer& layer = controller_->layers_[layerIndex];
    // Runs while the layer is parsed, before the membership table exists.
    if (kind == TransitionDestination::State) {
        for (int32_t m = layer.states[index].machine; m >= 0; m = layer.machines[m].parent) {
            if (m == machine) return true;
        }
        return false;
    }
    // A machine does not count as inside itself. ResolveEntry depends on this: a default or entry
    // leading back to its own machine would make it loop forever.
    if (kind != TransitionDestination::StateMachine || index == machine) return false;
    for (int32_t m = index; m >= 0; m = layer.machines[m].parent) {
        if (m == machine) return true;
    }
    return false;
}

// Reads what a machine refers to by name: its default, its entry transitions and its exit
// transitions. The default is compulsory, so ResolveEntry has a destination in each machine even
// when no entry transition holds.
bool ControllerParser::ParseMachineLinks(const json& object, const int32_t layerIndex, const int32_t machineIndex) {
    AnimatorControllerLayer& layer = controller_->layers_[layerIndex];
    const std::string where = MachineWhere(layerIndex, machineIndex);
    AnimatorStateMachine& machine = layer.machines[machineIndex];
    const auto defaultName = object.find("default");
    if (defaultName == object.end() || !defaultName->is_string()) {
        return Fail(where + ".default", "expected the name of a state or state machine inside");
    }
    // Resolve searches outward as well, so a hit may lie outside the machine: in "Catch Pass" the
    // default "Idle" can find the root's "Idle". InsideMachine rejects that, and it must come
    // second because it uses the kind and index that Resolve fills in.
    if (!Resolve(layerIndex, machineIndex, defaultName->get<std::string>(), machine.defaultKind, machine.defaultDestination) ||
        !InsideMachine(layerIndex, machineIndex, machine.defaultKind, machine.defaultDestination)) {
        return Fail(where + ".default", "no state or state machine \"" + defaultName->get<std::string>() + "\" inside");
    }
    if (!ParseTransitions(object, "entry", layerIndex, machineIndex, false, false, where + ".entry",
                          machine.entryTransitions)) {
        return false;
    }
    for (const AnimatorTransition& t : machine.entryTransitions) {
        if (!InsideMachine(layerIndex, machineIndex, t.destinationKind, t.destination)) {
            return Fail(where + ".entry", "entry transitions must lead inside the machine");
        }
    }
    // A machine's own transitions are taken when one of its states exits it; their
    // names resolve from the enclosing machine.
    const int32_t parent = machine.parent;
    // "exit" is allowed only when the parent is not the root, since the root itself cannot be
    // left. For the root machine the scope falls back to 0, but ParseMachineTree has already
    // refused a "transitions" field there.
    return ParseTransitions(object, "transitions", layerIndex, parent < 0 ? 0 : parent, parent > 0, false,
                            where + ".transitions", layer.machines[machineIndex].exitTransitions);
}

// Reads a state's clip fields and then its transitions. The length must be read before the events,
// whose times are checked against it.
bool ControllerParser::ParseClip(const json& object, const int32_t layerIndex, const int32_t stateIndex) {
    AnimatorControllerLayer& layer = controller_->layers_[layerIndex];
    const std::string where = StateWhere(layerIndex, stateIndex);
    AnimatorState& state = layer.states[stateIndex];
    if (const auto tag = object.find("tag"); tag != object.end()) {
        if (!tag->is_string()) return Fail(where + ".tag", "expected a string");
        state.tag = tag->get<std::string>();
    }
    state.tagHash = StringToHash(state.tag);
    if (!ReadNumber(object, "length", state.length, where)) return false;
    if (!(state.length > 0.0f)) return Fail(where + ".length", "expected a positive number of seconds");
    if (!ReadBool(object, "loop", state.loop, where)) return false;
    // No range is imposed: zero and negative speeds are accepted, so code that uses the speed must
    // cope with both.
    if (!ReadNumber(object, "speed", state.speed, where)) return false;
    if (const auto p = object.find("speedParameter"); p != object.end()) {
        state.speedParameter = ParameterIndex(*p, where + ".speedParameter", {AnimatorControllerParameterType::Float});
        if (state.speedParameter < 0) return false;
    }
    if (const auto rm = object.find("rootMotion"); rm != object.end()) {
        const std::string at = where + ".rootMotion";
        if (!CheckKeys(*rm, {"keys", "velocityXParameter", "velocityZParameter", "turnParameter"}, at)) return false;
        // Pairs each field name with the member it fills, so one loop treats all three alike. A
        // member whose field is missing keeps its default.
        const std::pair<const char*, int32_t*> parameters[] = {{"velocityXParameter", &state.rootMotion.velocityXParameter},
                                                               {"velocityZParameter", &state.rootMotion.velocityZParameter},
                                                               {"turnParameter", &state.rootMotion.turnParameter}};
        for (const auto& [key, target] : parameters) {
            if (const auto p = rm->find(key); p != rm->end()) {
                *target = ParameterIndex(*p, at + "." + key, {AnimatorControllerParameterType::Float});
                if (*target < 0) return false;
            }
        }
        if (const auto keys = rm->find("keys"); keys != rm->end()) {
            if (!keys->is_array()) return Fail(at + ".keys", "expected a list of [time, velocityX, velocityZ, turn]");
            for (const json& k : *keys) {
                const bool numbers = k.is_array() && k.size() == 4 && std::all_of(k.begin(), k.end(), IsFloat);
                if (!numbers) return Fail(at + ".keys", "expected [time, velocityX, velocityZ, turn] numbers");
                const RootMotionKey key{k[0].get<float>(), k[1].get<float>(), k[2].get<float>(), k[3].get<float>()};
                // Times are fractions of the clip from 0 to 1 and must not go backwards, which
                // SampleKeys relies on. Equal neighbours pass and make a step in the motion: 0,
                // 0.5, 0.5, 1 is accepted, while 0, 0.6, 0.5 is refused.
                if (key.time < 0.0f || key.time > 1.0f ||
                    (!state.rootMotion.keys.empty() && key.time < state.rootMotion.keys.back().time)) {
                    return Fail(at + ".keys", "key times must rise from 0 to 1");
                }
                state.rootMotion.keys.push_back(key);
            }
        }
    }
    if (const auto events = object.find("events"); events != object.end()) {
        if (!events->is_array()) return Fail(where + ".events", "expected a list");
        for (size_t i = 0; i < events->size(); ++i) {
            const json& e = (*events)[i];
            const std::string at = where + ".events[" + std::to_string(i) + "]";
            if (!CheckKeys(e, {"function", "time", "int"}, at)) return false;
            AnimationEvent event;
            if (!ReadName(e, "function", event.functionName, at)) return false;
            event.functionHash = StringToHash(event.functionName);
            // ReadNumber accepts a missing key, so the compulsory time has to be tested
            // separately; otherwise a forgotten time would go unnoticed.
            if (!e.contains("time")) return Fail(at + ".time", "missing");
            if (!ReadNumber(e, "time", event.time, at)) return false;
            // Event times are seconds of the clip, both ends included, unlike the root motion
            // keys, which are fractions. In a clip of 2 seconds an event halfway has time 1.
            if (event.time < 0.0f || event.time > state.length) {
                return Fail(at + ".time", "expected 0 to the state's length");
            }
            if (const auto arg = e.find("int"); arg != e.end()) {
                if (!IsInt32(*arg)) return Fail(at + ".int", "expected an integer of 32 bits");
                event.intParameter = arg->get<int32_t>();
            }
            state.events.push_back(std::move(event));
        }
        // Events may be written in any order and are kept sorted by time. The sort is stable, so
        // events at the same moment keep their authored order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Destinations resolve from the machine that holds the state. States directly in the root
    // (machine 0) cannot use "exit", and an exit time is allowed here alone.
    return ParseTransitions(object, "transitions", layerIndex, state.machine, state.machine != 0, true,
                            where + ".transitions", state.transitions);
}

// [Parser: behaviours] ---------------------------------------------------------------

bool ControllerParser::ParseBehaviours(const int32_t layerIndex) {
    AnimatorControllerLayer& layer = controller_->layers_[layerIndex];
    for (const PendingBehaviour& pending : scratch_[layerIndex].behaviours) {
        const json& object = *pending.object;
        const std::string where = pending.where + ", behaviour";
        if (!object.is_object()) return Fail(where, "expected an object");
        const auto type = object.find("type");
        if (type == object.end() || !type->is_string()) return Fail(where + ".type", "expected a class name");
        const BehaviourRegistry::Entry* entry = registry_.Find(type->get<std::string>());
        if (entry == nullptr) return Fail(where + ".type", "unknown behaviour class \"" + type->get<std::string>() + "\"");
        BehaviourAttachment attachment;
        attachment.type = entry->name;
        attachment.onStateMachine = pending.onStateMachine;
        attachment.index = pending.index;
        attachment.prototype = entry->create();
        attachment.clone = entry->clone;
        attachment.hearsStateUpdate = entry->hearsStateUpdate;
        const std::string fullWhere = (asset_.empty() ? "" : asset_ + ": ") + where + " " + entry->name;
        // The names of the fields that have been dealt with. "type" is entered here because it was
        // read above; the rest are expected from Configure, which gets the list through the
        // config. The list is local, so a behaviour must not keep that pointer.
        std::vector<std::string> consumed{"type"};
        const BehaviourConfig config{object, *controller_, layerIndex, pending.onStateMachine, pending.index, fullWhere,
                                     &consumed};
        std::string problem;
        if (!attachment.prototype->Configure(config, problem)) {
            // A message from the behaviour is passed on as it is, without the usual prefix.
            // Configure is given fullWhere so that it can name the place itself.
            error_ = problem.empty() ? fullWhere + ": rejected its fields" : problem;
            return false;
        }
        // Does for behaviours what CheckKeys does elsewhere. The parser cannot know a class's
        // fields beforehand, so it compares afterwards: a field that was not recorded as consumed
        // is an error, even if Configure succeeded.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(consumed.begin(), consumed.end(), it.key()) == consumed.end()) {
                error_ = fullWhere + ": unknown field \"" + it.key() + "\"";
                return false;
            }
        }
        // The owner stores the position that the attachment is about to take, so this must be read
        // before the push at the end of the loop.
        const int32_t attachmentIndex = static_cast<int32_t>(layer.behaviours.size());
        if (pending.onStateMachine) {
            layer.machines[pending.index].behaviours.push_back(attachmentIndex);
        } else {
            layer.states[pending.index].behaviours.push_back(attachmentIndex);
        }
        layer.behaviours.push_back(std::move(attachment));
    }
    return true;
}

// -----------------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& json,
                                                                    const std::string_view assetName,
                                                                    const BehaviourRegistry& registry,
                                                                    std::string& error) {
    // The parser's pointers into the JSON are used within Run only, so the caller may drop the
    // document afterwards. The result becomes const here, so holders can share it without changing
    // it.
    ControllerParser parser(assetName, registry, error);
    return parser.Run(json);
}

Engine::AssetResult<AnimatorController> AnimatorController::Load(const std::string_view name) {
    // The loader is registered by the first Load and found by later ones, so nothing has to be set
    // up at program start. It uses the global registry, so behaviour classes must be in it before
    // the controller that names them is loaded.
    if (!Engine::Resources::HasLoader<AnimatorController>()) {
        Engine::Resources::RegisterLoader<AnimatorController>(
            [](Engine::AssetReader& reader) -> std::optional<AnimatorController> {
                std::string error;
                ControllerParser parser("", BehaviourRegistry::Global(), error);
                const std::shared_ptr<AnimatorController> parsed = parser.Run(reader.Json());
                if (!parsed) {
                    reader.Fail("", "is not a valid animator controller: " + error);
                    return std::nullopt;
                }
                // The controller is moved out of its shared pointer, so its address changes after
                // the behaviours were configured. A prototype must therefore not keep the address
                // of the controller it saw in Configure; indices stay good.
                return std::move(*parsed);
            });
    }
    return Engine::Resources::Load<AnimatorController>(name);
}

// Reads a controller straight from a path, without the resource loader and with a registry of the
// caller's choice. Each failure returns null with a message naming the path.
std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path,
                                                                       const BehaviourRegistry& registry,
                                                                       std::string& error) {
    if (std::string fault = Engine::Resources::RegularFileError(path, path); !fault.empty()) {
        error = std::move(fault);
        return nullptr;
    }
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open the file";
        return nullptr;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next,
    // and does not throw through the caller.
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    if (json.is_discarded()) {
        error = path + ": not valid JSON";
        return nullptr;
    }
    // The path serves as the asset name, so it heads the error messages and is also the
    // controller's name when the JSON gives none.
    return Parse(json, path, registry, error);
}

}  // namespace Engine::Animation
