// Field declarations and the data-asset reader that follows them.
#include "engine/AssetFields.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

// Top admits values above 0 up to and including 12, Steps both ends of 1 to 10; the refusal texts
// expected below depend on these limits.
struct Pace {
    float Top = 8.0f;
    int32_t Steps = 3;
    static constexpr auto Fields() {
        return Engine::Fields<Pace>(Engine::Field("Top", &Pace::Top).Positive(12),
                                    Engine::Field("Steps", &Pace::Steps).Within(1, 10));
    }
};

// Only Name is required. Pace has its own Fields(), so Run is read as a nested object and its
// errors carry the path, as in Run.Top.
struct Runner {
    std::string Name;
    Pace Run;
    bool Kicks = false;
    static constexpr auto Fields() {
        return Engine::Fields<Runner>(Engine::Field("Name", &Runner::Name).Required(), Engine::Field("Run", &Runner::Run),
                                      Engine::Field("Kicks", &Runner::Kicks));
    }
};

// A member added and not declared.
struct Forgotten {
    float Declared = 0.0f;
    float Added = 0.0f;
    static constexpr auto Fields() { return Engine::Fields<Forgotten>(Engine::Field("Declared", &Forgotten::Declared)); }
};

// Inherits a list built for Pace, in which a member added here would not appear, so
// DeclaresOwnFields is false and ReadFields refuses the type at compile time.
struct Derived : Pace {};
struct Declaring : Pace {
    // Passing the base's list into a list of its own takes over both Pace fields, hence the Count
    // of 2 asserted below.
    static constexpr auto Fields() { return Engine::Fields<Declaring>(Pace::Fields()); }
};

static_assert(Engine::DeclaresEveryMember<Pace>());
static_assert(Engine::DeclaresEveryMember<Runner>());
static_assert(!Engine::DeclaresEveryMember<Forgotten>());
static_assert(!Engine::DeclaresOwnFields<Derived>());
static_assert(Engine::DeclaresOwnFields<Declaring>() && decltype(Declaring::Fields())::Count == 2);

// Gives the first error recorded, or an empty string when the read succeeded.
std::string Read(const nlohmann::json& json, Runner& runner) {
    Engine::AssetErrors errors("runner.json");
    Engine::ReadFields(Engine::AssetReader(json, errors), runner);
    return errors.First();
}

TEST(AssetFieldsTest, ReadsDeclaredFieldsOverTheDefaults) {
    Runner runner;
    EXPECT_EQ(Read({{"Name", "Ivo"}, {"Run", {{"Top", 10.5}}}, {"comment", "a note"}}, runner), "");
    EXPECT_EQ(runner.Name, "Ivo");
    EXPECT_FLOAT_EQ(runner.Run.Top, 10.5f);
    EXPECT_EQ(runner.Run.Steps, 3);
    EXPECT_FALSE(runner.Kicks);
}

TEST(AssetFieldsTest, RefusesWhatTheDeclarationDoesNotAllow) {
    struct Case {
        nlohmann::json Json;
        const char* Error;
    };
    // Several rows pin the order of checks. Undeclared keys are looked for before a field is read,
    // then fields go in declaration order, so a missing Name is reported ahead of Run. The float
    // limit comes before the bounds, so 1e39 is too large for a float, not above 12. Keys are
    // case-sensitive: top is not Top.
    const Case cases[] = {
        {nlohmann::json::array(), "runner.json: the document must be an object of named fields"},
        {nullptr, "runner.json: the document must be an object of named fields"},
        {{{"Run", {{"Top", 9}}}}, "runner.json: field 'Name' is missing"},
        {{{"Name", "A"}, {"Speed", 1}}, "runner.json: field 'Speed' is not a field of this record"},
        {{{"Name", "A"}, {"Run", {{"top", 9}}}}, "runner.json: field 'Run.top' is not a field of this record"},
        {{{"Name", "A"}, {"Run", {{"Top", 0}}}}, "runner.json: field 'Run.Top' must be above 0 and at most 12"},
        {{{"Name", "A"}, {"Run", {{"Top", 1e39}}}}, "runner.json: field 'Run.Top' is too large for a float"},
        {{{"Name", "A"}, {"Run", {{"Steps", 11}}}}, "runner.json: field 'Run.Steps' must be from 1 to 10"},
        {{{"Name", "A"}, {"Run", nlohmann::json::array()}}, "runner.json: field 'Run' must be an object"},
        {{{"Name", "A"}, {"Kicks", 1}}, "runner.json: field 'Kicks' must be true or false"},
    };
    for (const Case& c : cases) {
        // A new record for each row, so none starts from values left by another.
        Runner runner;
        EXPECT_EQ(Read(c.Json, runner), c.Error) << c.Json.dump();
    }
}

}  // namespace
