/*
 * Sends the Metrics reports to a recording sink and checks what arrives: nothing while SendStats
 * is off, one report per call while it is on, the way a match ended, the attributes of a repeated
 * event and the refusal of an unknown difficulty. The sink and the consent flag outlive a single
 * test, so the fixture installs its recorder before each test and puts both back afterwards.
 */
#include "modes/Metrics.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "saves/SettingsData.h"

namespace {

struct Recorder : Metrics::Sink {
    std::vector<std::string> starts;
    std::vector<Metrics::EndMode> ends;
    std::vector<Metrics::CustomEvent> events;
    void LogCoreGameplayStart(std::string_view mode, std::string_view label) override { starts.push_back(std::string(mode) + "|" + std::string(label)); }
    void LogCoreGameplayEnd(int32_t, int32_t, Metrics::EndMode endMode) override { ends.push_back(endMode); }
    // Keeps a copy, because the sender may reuse one event object and a kept reference would then
    // show its latest attributes in every entry.
    void SendCustomEvent(const Metrics::CustomEvent& event) override { events.push_back(event); }
    void LogUsageGoal(std::string_view) override {}
};

class MetricsTest : public ::testing::Test {
protected:
    void SetUp() override { Metrics::SetSink(&recorder); }
    // Withdraws the sink while the recorder still exists; it dies with the fixture, and Metrics
    // holds only a pointer to it.
    void TearDown() override {
        Metrics::SetSink(nullptr);
        SettingsData::Instance().SendStats = true;
    }
    // One pass makes two starts, one end and two custom events, the counts the consent test
    // expects.
    void SendAll() {
        Metrics::StartGame("Six Nations", 1);
        Metrics::StartGameChallenge("Challenges", 7);
        Metrics::EndGame(21, 21, false, false);
        Metrics::ContractSigned("Wales", 71.5f);
        Metrics::CareerEndOfTournament("World Cup", 2);
    }
    Recorder recorder;
};

TEST_F(MetricsTest, NothingIsSentWithoutConsentAndEachCallSendsOnceWithIt) {
    SettingsData::Instance().SendStats = false;
    SendAll();
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_TRUE(recorder.ends.empty());
    EXPECT_TRUE(recorder.events.empty());
    SettingsData::Instance().SendStats = true;
    SendAll();
    // Difficulty 1 becomes kDifficultyLabels[1], "Semi-Pro", while a challenge index is sent as
    // its own digits.
    EXPECT_EQ(recorder.starts, (std::vector<std::string>{"Six Nations|Semi-Pro", "Challenges|7"}));
    EXPECT_EQ(recorder.ends.size(), 1u);
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].Name, "contractsigned");
    EXPECT_EQ(recorder.events[1].Name, "careerendoftournament");
}

TEST_F(MetricsTest, HowAMatchEndedAQuitNeverCountingAsASuccess) {
    struct Case {
        bool succeeded;
        bool quit;
        Metrics::EndMode mode;
    };
    for (const Case c : {Case{false, false, Metrics::EndMode::Fail}, Case{true, false, Metrics::EndMode::Success},
                         Case{true, true, Metrics::EndMode::Quit}, Case{false, true, Metrics::EndMode::Quit}}) {
        recorder.ends.clear();
        // The score is a clear win in every case, so only the two flags can change the mode.
        Metrics::EndGame(30, 10, c.succeeded, c.quit);
        ASSERT_EQ(recorder.ends.size(), 1u);
        EXPECT_EQ(recorder.ends[0], c.mode);
    }
}

TEST_F(MetricsTest, AResentEventCarriesOnlyItsLatestAttributes) {
    Metrics::ContractSigned("Wales", 60.0f);
    Metrics::ContractSigned("Fiji", 75.0f);
    ASSERT_EQ(recorder.events.size(), 2u);
    const auto& latest = recorder.events[1].Attributes;
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest[0].first, "signedfor");
    EXPECT_EQ(std::get<std::string>(latest[0].second), "Fiji");
    EXPECT_EQ(std::get<float>(latest[1].second), 75.0f);
}

TEST_F(MetricsTest, ADifficultyOutsideTheLabelsIsRefused) {
    Engine::LogCapture log;
    // 3 is the first value past the labels 0 to 2.
    Metrics::StartGame("Play Now", 3);
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error).size(), 1u);
}

}  // namespace
