#include "bridge/NativeCallbacks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bridge/MainThreadDispatcher.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Helpers {
namespace {

class CallbackTest : public testing::Test {
protected:
    void SetUp() override {
        PluginInterface::EnsureSetup();
        Pump();  // drains anything earlier tests left queued
    }
    static void Pump() { MainThreadDispatcher::Instance()->UpdateNative(); }
    static void Raise(const int32_t shape, const int32_t id, const int64_t v1 = 0, const int64_t v2 = 0, const int64_t v3 = 0,
                      const char* text = nullptr) {
        LATTICE_NATIVE(hxDiagnostics_raiseCallback)(shape, id, v1, v2, v3, text);
    }
};

TEST_F(CallbackTest, IdsCountUpInOneSpaceAndWrapToZero) {
    DelegateIDHelper::SetNextIDForTesting(40);
    EXPECT_EQ(DelegateWrapper::CacheDelegate(std::function<void()>([] {}), true), 40);
    EXPECT_EQ(DelegateWrapper::CacheDelegate(std::function<void(int32_t)>([](int32_t) {}), true), 41);
    EXPECT_EQ(DelegateIDHelper::GenerateID(), 42);
    DelegateIDHelper::SetNextIDForTesting(2147483647);
    EXPECT_EQ(DelegateIDHelper::GenerateID(), 2147483647);
    EXPECT_EQ(DelegateIDHelper::GenerateID(), 0);
    DelegateIDHelper::SetNextIDForTesting(1000);
}

TEST_F(CallbackTest, AllFourteenShapesArriveOnTheMainThreadInOrderWithTheirPointersValid) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> arrived;
    std::vector<const char*> pointers;
    bool onMainThread = true;
    const auto note = [&](std::string entry) {
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        arrived.push_back(std::move(entry));
    };
    const auto text = [&](const intptr_t pointer) {
        pointers.push_back(reinterpret_cast<const char*>(pointer));
        return std::string(reinterpret_cast<const char*>(pointer));
    };
    const auto str = [](auto value) { return std::to_string(value); };
    const int32_t ids[] = {
        DelegateWrapper::CacheDelegate(std::function<void()>([&] { note("V"); }), true),
        DelegateWrapper::CacheDelegate(std::function<void(bool)>([&](bool b) { note("B" + str(b)); }), true),
        DelegateWrapper::CacheDelegate(std::function<void(int32_t)>([&](int32_t i) { note("I" + str(i)); }), true),
        DelegateWrapper::CacheDelegate(std::function<void(intptr_t)>([&](intptr_t p) { note("P" + text(p)); }), true),
        DelegateWrapper::CacheDelegate(std::function<void(int32_t, int32_t)>([&](int32_t a, int32_t b) { note("II" + str(a) + str(b)); }), true),
        DelegateWrapper::CacheDelegate(std::function<void(int32_t, intptr_t)>([&](int32_t a, intptr_t p) { note("IP" + str(a) + text(p)); }), true),
        DelegateWrapper::CacheDelegate<DelegateShape::LL>(([&](int64_t a, int64_t b) { note("LL" + str(a) + "," + str(b)); }), true),
        DelegateWrapper::CacheDelegate(std::function<void(intptr_t, bool)>([&](intptr_t p, bool b) { note("PB" + text(p) + str(b)); }), true),
        DelegateWrapper::CacheDelegate(std::function<void(intptr_t, int32_t)>([&](intptr_t p, int32_t i) { note("PI" + text(p) + str(i)); }), true),
        DelegateWrapper::CacheDelegate<DelegateShape::PL>(([&](intptr_t p, int64_t l) { note("PL" + text(p) + str(l)); }), true),
        DelegateWrapper::CacheDelegate<DelegateShape::PP>(([&](intptr_t p, intptr_t q) { note("PP" + text(p) + text(q)); }), true),
        DelegateWrapper::CacheDelegate(std::function<void(int32_t, intptr_t, int32_t)>([&](int32_t a, intptr_t p, int32_t c) { note("IPI" + str(a) + text(p) + str(c)); }), true),
        DelegateWrapper::CacheDelegate<DelegateShape::PLL>(([&](intptr_t p, int64_t a, int64_t b) { note("PLL" + text(p) + str(a) + "," + str(b)); }), true),
        DelegateWrapper::CacheDelegate<DelegateShape::PPP>(([&](intptr_t p, intptr_t q, intptr_t r) { note("PPP" + text(p) + text(q) + text(r)); }), true),
    };
    const int64_t big = int64_t{1} << 40;
    for (int32_t shape = 0; shape < 14; ++shape) Raise(shape, ids[shape], shape == 6 ? -big : 1, shape == 6 ? big : 7, 9, shape == 6 ? nullptr : "x");
    EXPECT_TRUE(arrived.empty()) << "callbacks wait for the pump";
    Pump();
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(arrived, (std::vector<std::string>{"V", "B1", "I1", "Px", "II17", "IP1x", "LL-1099511627776,1099511627776",
                                                 "PBx1", "PIx7", "PLx7", "PPxx", "IPI1x9", "PLLx7,9", "PPPxxx"}));
    // Texts stay valid until the pump after the one that delivered them.
    for (const char* pointer : pointers) EXPECT_STREQ(pointer, "x");
}

TEST_F(CallbackTest, OneShotRepliesRunOnceAndEventsStay) {
    int shots = 0;
    std::vector<int32_t> values;
    const int32_t reply = DelegateWrapper::CacheDelegate(std::function<void()>([&] { ++shots; }), true);
    const int32_t event = DelegateWrapper::CacheDelegate(std::function<void(int32_t)>([&](int32_t v) { values.push_back(v); }), false);
    NativeDelegateTypes::NativeDelegateFunctionV(reply);
    NativeDelegateTypes::NativeDelegateFunctionV(reply);
    for (const int32_t value : {3, 1, 2}) NativeDelegateTypes::NativeDelegateFunctionI(event, value);
    Pump();
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(values, (std::vector<int32_t>{3, 1, 2}));
    NativeDelegateTypes::NativeDelegateFunctionI(event, 4);
    Pump();
    EXPECT_EQ(values, (std::vector<int32_t>{3, 1, 2, 4}));
}

TEST_F(CallbackTest, TruthValuesAndWrongShapes) {
    std::vector<bool> truths;
    int pointerCalls = 0;
    const int32_t flag = DelegateWrapper::CacheDelegate(std::function<void(bool)>([&](bool b) { truths.push_back(b); }), false);
    const int32_t integer = DelegateWrapper::CacheDelegate(std::function<void(int32_t)>([&](int32_t) { ++pointerCalls; }), false);
    for (const int32_t raw : {0, 1, -7}) NativeDelegateTypes::NativeDelegateFunctionB(flag, raw);
    NativeDelegateTypes::NativeDelegateFunctionP(integer, 16);  // issued for one integer: no effect
    NativeDelegateTypes::NativeDelegateFunctionV(123456);       // never issued
    Pump();
    EXPECT_EQ(truths, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(pointerCalls, 0);
}

// Every shape keeps its own table: an id delivered through any other shape runs nothing,
// also where the shapes' values are one C++ type (LL, PL, PP; PLL, PPP).
TEST_F(CallbackTest, AnIdRunsOnlyThroughItsOwnShape) {
    using D = NativeDelegateTypes;
    const std::function<void(int32_t)> deliver[] = {
        [](int32_t id) { D::NativeDelegateFunctionV(id); },          [](int32_t id) { D::NativeDelegateFunctionB(id, 1); },
        [](int32_t id) { D::NativeDelegateFunctionI(id, 1); },       [](int32_t id) { D::NativeDelegateFunctionP(id, 1); },
        [](int32_t id) { D::NativeDelegateFunctionII(id, 1, 2); },   [](int32_t id) { D::NativeDelegateFunctionIP(id, 1, 2); },
        [](int32_t id) { D::NativeDelegateFunctionLL(id, 1, 2); },   [](int32_t id) { D::NativeDelegateFunctionPB(id, 1, 1); },
        [](int32_t id) { D::NativeDelegateFunctionPI(id, 1, 2); },   [](int32_t id) { D::NativeDelegateFunctionPL(id, 1, 2); },
        [](int32_t id) { D::NativeDelegateFunctionPP(id, 1, 2); },   [](int32_t id) { D::NativeDelegateFunctionIPI(id, 1, 2, 3); },
        [](int32_t id) { D::NativeDelegateFunctionPLL(id, 1, 2, 3); }, [](int32_t id) { D::NativeDelegateFunctionPPP(id, 1, 2, 3); },
    };
    std::vector<int> runs(14, 0);
    const auto count = [&runs](const int shape) { return [&runs, shape](auto...) { ++runs[static_cast<std::size_t>(shape)]; }; };
    const int32_t ids[] = {
        DelegateWrapper::CacheDelegate<DelegateShape::V>(count(0), false),
        DelegateWrapper::CacheDelegate<DelegateShape::B>(count(1), false),
        DelegateWrapper::CacheDelegate<DelegateShape::I>(count(2), false),
        DelegateWrapper::CacheDelegate<DelegateShape::P>(count(3), false),
        DelegateWrapper::CacheDelegate<DelegateShape::II>(count(4), false),
        DelegateWrapper::CacheDelegate<DelegateShape::IP>(count(5), false),
        DelegateWrapper::CacheDelegate<DelegateShape::LL>(count(6), false),
        DelegateWrapper::CacheDelegate<DelegateShape::PB>(count(7), false),
        DelegateWrapper::CacheDelegate<DelegateShape::PI>(count(8), false),
        DelegateWrapper::CacheDelegate<DelegateShape::PL>(count(9), false),
        DelegateWrapper::CacheDelegate<DelegateShape::PP>(count(10), false),
        DelegateWrapper::CacheDelegate<DelegateShape::IPI>(count(11), false),
        DelegateWrapper::CacheDelegate<DelegateShape::PLL>(count(12), false),
        DelegateWrapper::CacheDelegate<DelegateShape::PPP>(count(13), false),
    };
    for (int registered = 0; registered < 14; ++registered) {
        for (int through = 0; through < 14; ++through) {
            if (through != registered) deliver[through](ids[registered]);
        }
    }
    Pump();
    EXPECT_EQ(runs, std::vector<int>(14, 0));
    for (int shape = 0; shape < 14; ++shape) deliver[shape](ids[shape]);
    Pump();
    EXPECT_EQ(runs, std::vector<int>(14, 1));
}

TEST_F(CallbackTest, RegisteredEventsAreRaisedByTheLibrary) {
    // A registration lasts as long as the process, so the handler owns what it writes to: a later
    // test's pump may raise the event again.
    const auto received = std::make_shared<std::vector<std::string>>();
    EventManager::RegisterEvent(EventManager::EventID::Cloud_OnEmailSendFailed,
                                std::function<void()>([received] { received->emplace_back("failed"); }));
    LATTICE_NATIVE(cloudServices_sendEmailAsText)("from@example.com", "subject", "message");
    Pump();
    EXPECT_EQ(*received, std::vector<std::string>{"failed"}) << "e-mail is refused, never reported sent";
}

}  // namespace
}  // namespace Lattice::Helpers
