/*
 * Decides whether a match may be played on the energy left, spends it, refills it over time and
 * shows the wait on a small display and in a popup. The balances stay in the economy behind
 * IEnergyEconomy; the controller keeps little more than the adjusted waiting time. Start must run,
 * or an economy be set, before energy counts. CanPlayGame is the check and PlayGame the spending,
 * while Update recomputes the wait and trades tokens for a full balance once it has run out. A
 * finished video in the popup earns those tokens. The display and the popup each pass their own
 * record of what they last printed.
 */
#include "front_end/Energy.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "bridge/NativeLibrary.h"
#include "economy/Currency.h"
#include "economy/Inventory.h"
#include "economy/Items.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/FrontEndWidgets.h"
#include "localisation/Localisation.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellWidgets.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

using Engine::UI::TextAnchor;
using Lattice::Economy::Currency;

using FrontEndWidgets::Term;

// h, m and s of a time, each the whole part of its float remainder.
struct Clock {
    int32_t Hours, Minutes, Seconds;
};
// For 3725 s this gives 1, 2 and 5: 3725 / 3600 is cut to 1, 62.08 minutes leave 2 past the hour,
// and 3725 leaves 5 past the minute. Hours don't wrap into days.
Clock ClockOf(const float t) {
    return {static_cast<int32_t>(t / 3600.0f), static_cast<int32_t>(std::fmod(t / 60.0f, 60.0f)), static_cast<int32_t>(std::fmod(t, 60.0f))};
}

// ---- [Economy]

class LatticeEnergyEconomy final : public IEnergyEconomy {
public:
    // The three objects are looked up once and held. One that isn't found stays null for the life
    // of this economy: its numbers then read as 0, awards and deductions do nothing, and
    // HasEnergyCurrency tells a missing currency apart from an empty one.
    LatticeEnergyEconomy() {
        // Without the service library there is no economy to ask; asking would set the library
        // up half way, and its teardown at exit would then fail.
        if (!LibraryAvailable()) return;
        _energy = Lookup("VIPEnergy", [](const char* id) { return Lattice::Economy::CurrencyCollection::GetCurrency(id); });
        _tokens = Lookup("VIPEnergyTokens", [](const char* id) { return Lattice::Economy::CurrencyCollection::GetCurrency(id); });
        _unlimited = Lookup("UnlimitedEnergyItem", [](const char* id) { return Lattice::Economy::VirtualItemInfoCollection::GetVirtualItemInfo(id); });
    }

    bool HasEnergyCurrency() const override { return _energy != nullptr; }
    int64_t EnergyBalance() const override { return _energy ? _energy->Balance() : 0; }
    int32_t RegenerationMaximum() const override { return _energy ? _energy->RegenerationMaximum() : 0; }
    double RegenerationSeconds() const override { return _energy ? static_cast<double>(_energy->RegenerationTime().count()) : 0.0; }
    double NextRegenerateSeconds() const override { return _energy ? static_cast<double>(_energy->NextRegenerateTime().count()) : 0.0; }
    int64_t TokenBalance() const override { return _tokens ? _tokens->Balance() : 0; }
    void AwardEnergy(const int64_t amount) override {
        if (_energy) _energy->AwardCurrency(amount, false);
    }
    void DeductEnergy(const int64_t amount) override {
        if (_energy) _energy->DeductCurrency(amount);
    }
    void AwardTokens(const int64_t amount) override {
        if (_tokens) _tokens->AwardCurrency(amount, false);
    }
    void DeductTokens(const int64_t amount) override {
        if (_tokens) _tokens->DeductCurrency(amount);
    }
    bool UnlimitedEnergyEquipped() const override {
        if (!_unlimited) return false;
        // The root is asked for on each call, so one that turns up later is used from then on.
        const std::shared_ptr<Lattice::Economy::Inventory> root = Lattice::Economy::InventoryCollection::Root();
        if (!root) {
            // The timer display asks this on each of its updates, so the error is logged once
            // instead of on every frame.
            if (!_reportedNoRoot) Engine::Log::Error("The economy has no root inventory: the unlimited energy item is taken as not equipped.");
            _reportedNoRoot = true;
            return false;
        }
        return root->HasItemEquipped(_unlimited, false);
    }

private:
    // Resolving one entry point is the test: the result is dropped, and an exception means the
    // library can't be used.
    static bool LibraryAvailable() {
        try {
            (void)Lattice::Native::Resolve(Lattice::Native::Entry::setupPlugin);
            return true;
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("The service library is not available, so energy is not counted: ") + error.what());
        }
        return false;
    }

    // The economy raises "Object with ID {0} was not found." for an id it lacks (and fails
    // outright when it cannot be reached): logged, and the object left out.
    template <class Find>
    static auto Lookup(const char* id, Find find) -> decltype(find(id)) {
        try {
            auto found = find(id);
            if (!found) Engine::Log::Error(std::string("The economy has no '") + id + "'.");
            return found;
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("The economy's '") + id + "' could not be looked up: " + error.what());
        }
        // The return type is spelled out as that of find, because a plain auto couldn't be deduced
        // from both a shared pointer and nullptr.
        return nullptr;
    }

    std::shared_ptr<Currency> _energy, _tokens;
    std::shared_ptr<Lattice::Economy::VirtualItemInfo> _unlimited;
    mutable bool _reportedNoRoot = false;
};

}  // namespace

std::shared_ptr<IEnergyEconomy> CreateLatticeEnergyEconomy() { return std::make_shared<LatticeEnergyEconomy>(); }

// ---- [Controller]

void EnergyController::Start() {
    // An economy already set by the caller is kept, so a substitute has to be put in place before
    // this runs.
    if (!Economy) Economy = CreateLatticeEnergyEconomy();
}

// The checks run from the usual case to the broken ones. With a working economy, too little energy
// and no unlimited item, the last line gives false; no economy, no currency or an unusable maximum
// all let the match go ahead.
bool EnergyController::CanPlayGame() {
    if (!Economy) return true;
    if (Economy->EnergyBalance() >= static_cast<int64_t>(kEnergyPerSegment)) return true;
    if (Economy->UnlimitedEnergyEquipped()) return true;
    // Without the currency, or with a maximum it can never refill to, the economy is broken:
    // that is logged, and play goes on.
    double unit = 0.0;
    if (!Economy->HasEnergyCurrency()) {
        Engine::Log::Warning("The economy has no energy currency: the match is played without it.");
        return true;
    }
    // The unit itself isn't used; what matters is whether one can be worked out. A maximum of 10
    // gives a unit, so play is refused, while a maximum of 0 gives none, so play is allowed.
    return !UnitSeconds(unit);
}

// The balance isn't checked here, so CanPlayGame has to be asked first. With the unlimited item
// equipped nothing is spent.
void EnergyController::PlayGame() {
    if (!Economy || Economy->UnlimitedEnergyEquipped()) return;
    Economy->DeductEnergy(kEnergyPerSegment);
}

void EnergyController::VideoWatched() {
    if (Economy) Economy->AwardTokens(kTokensPerVideo);
}

bool EnergyController::EnergyFull() const {
    // Without the currency the balance and the maximum both read as 0 and would compare as equal,
    // so that case is ruled out first.
    if (!Economy || !Economy->HasEnergyCurrency()) return false;
    return Economy->EnergyBalance() == static_cast<int64_t>(Economy->RegenerationMaximum());
}

// One unit is the whole regeneration time divided by the maximum: 3600 s and a maximum of 10 give
// 360 s. On false the unit is left untouched, so callers must test the result before using it. The
// error is logged once, since Update can come here on every frame.
bool EnergyController::UnitSeconds(double& unit) {
    const int32_t maximum = Economy ? Economy->RegenerationMaximum() : 0;
    if (maximum <= 0) {
        if (!_reportedBadMaximum) {
            Engine::Log::Error(Engine::Format("The energy currency's regeneration maximum is {0}: no refill or countdown can be worked out.", maximum));
        }
        _reportedBadMaximum = true;
        return false;
    }
    unit = static_cast<double>(static_cast<float>(Economy->RegenerationSeconds() / static_cast<double>(maximum)));
    return true;
}

void EnergyController::Update() {
    if (!Economy || !Economy->HasEnergyCurrency() || EnergyFull()) return;
    double unit = 0.0;
    if (!UnitSeconds(unit)) return;
    const float tokens = static_cast<float>(Economy->TokenBalance());
    // Each token takes one unit off the wait. With 1000 s to go and units of 360 s, two tokens
    // leave 280 s and the wait goes on; three give -80 s and the refill happens now. The value may
    // stay negative, as TimerText clamps it.
    _adjustedRegenTime = static_cast<float>(Economy->NextRegenerateSeconds()) - static_cast<float>(unit) * tokens;
    if (_adjustedRegenTime > 0.0f) return;
    // All the tokens go, even when fewer would have ended the wait.
    Economy->DeductTokens(Economy->TokenBalance());
    // Awards just the gap, for example 6 for a balance of 4 out of 10. That brings the balance to
    // the maximum, which is what EnergyFull compares with.
    Economy->AwardEnergy(static_cast<int64_t>(Economy->RegenerationMaximum()) - Economy->EnergyBalance());
}

std::string EnergyController::TimerText(const float seconds, const bool full) {
    // A wait already over shows as none; one past any real wait (or not a number) would not
    // fit the clock's whole numbers.
    constexpr float kLongest = 1.0e8f;
    // The finite test comes first because clamping lets a NaN through, and converting that to a
    // whole number is undefined. An infinite wait therefore shows as zero too, not as the longest
    // one.
    const Clock clock = ClockOf(std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kLongest) : 0.0f);
    if (full) return Engine::Format("{0}:{1:00}:{2:00}", clock.Hours, clock.Minutes, clock.Seconds);
    // The short form drops the seconds from an hour upwards: 3725 s reads "1:02", hours and
    // minutes, while 125 s reads "02:05", minutes and seconds. The full form of 3725 s is
    // "1:02:05".
    if (clock.Hours <= 0) return Engine::Format("{0:00}:{1:00}", clock.Minutes, clock.Seconds);
    return Engine::Format("{0}:{1:00}", clock.Hours, clock.Minutes);
}

// Uses the controller's own record, so it suits a single text. Several texts sharing one record
// would miss changes, because the first to print would make the others look up to date; each of
// those passes its own record to the overload below.
void EnergyController::UpdateTimerDisplay(Engine::UI::Image* const radial, Engine::UI::Text* const text, const bool full) {
    UpdateTimerDisplay(radial, text, full, _printed);
}

void EnergyController::UpdateTimerDisplay(Engine::UI::Image* const radial, Engine::UI::Text* const text, const bool full, PrintedTimer& printed) {
    if (radial) {
        // A maximum above 0 also means there is an economy, so the balance can be read in the fill
        // below. A balance of 4 out of 10 fills 0.4 of the ring.
        const int32_t maximum = Economy ? Economy->RegenerationMaximum() : 0;
        // A maximum of 0 would give an infinite or undefined fill: shown empty.
        radial->SetFillAmount(maximum > 0 ? static_cast<float>(Economy->EnergyBalance()) / static_cast<float>(maximum) : 0.0f);
    }
    if (!text) return;
    // The unlimited item wins over a full balance, and both win over the countdown.
    const int32_t state = Economy && Economy->UnlimitedEnergyEquipped() ? 2 : EnergyFull() ? 1 : 0;
    // The time is compared with a stored copy of itself, so exact equality is right here. It
    // spares formatting and setting the same text on each frame, but a record must stay with one
    // text: a new text with an old record would stay blank until something changed.
    if (_adjustedRegenTime == printed.Time && full == printed.Full && state == printed.State) return;
    printed = {_adjustedRegenTime, full, state};
    if (state == 2) {
        text->SetText(Term("Energy/Infinite"));
    } else if (state == 1) {
        text->SetText(Term("Energy/Full"));
    } else {
        text->SetText(TimerText(_adjustedRegenTime, full));
    }
}

// Gives the time one video saves, in the long form: 36000 s, a maximum of 10 and two tokens per
// video would give 7200 s, "2:00:00". The unit is worked out here again because UnitSeconds, which
// remembers that it has logged, can't be called from a const method. A dash stands for a time that
// can't be known.
std::string EnergyController::GetRegenReductionTime() const {
    if (!Economy || !Economy->HasEnergyCurrency()) return "-";
    const int32_t maximum = Economy->RegenerationMaximum();
    if (maximum <= 0) return "-";
    const double a = Economy->RegenerationSeconds() / static_cast<double>(maximum) * kTokensPerVideo;
    return TimerText(static_cast<float>(a), true);
}

// ---- [Display]

void EnergyDisplay::Update() {
    EnergyController* const controller = Controller.Get();
    if (!controller || !GetGameObject()->ActiveInHierarchy()) return;
    if (Engine::GameObject* const canvas = TenEnergyCanvas.Get()) canvas->SetActive(true);
    Engine::UI::Image* const radial = TenEnergyRadial.Get();
    Engine::UI::Text* const timer = TenEnergyTimer.Get();
    // The radial and the timer are both needed, otherwise neither is updated. The short form is
    // asked for, and the record is this display's own.
    if (radial && timer) controller->UpdateTimerDisplay(radial, timer, false, _printed);
}

// ---- [Popup]

void EnergyShopPopup::OnEnable() {
    if (Engine::GameObject* const canvas = TenEnergyCanvas.Get()) canvas->SetActive(true);
    EnergyController* const controller = Controller.Get();
    // The saving is written when the popup is enabled, not on each frame, unlike the countdown in
    // Update.
    if (Engine::UI::Text* const text = TenEnergyRegenTime.Get()) text->SetText(controller ? controller->GetRegenReductionTime() : "-");
}

void EnergyShopPopup::Update() {
    EnergyController* const controller = Controller.Get();
    if (!controller) return;
    // Read once, so the refill box and the video button agree within a frame: at full energy the
    // box is hidden and the button is off.
    const bool full = controller->EnergyFull();
    if (Engine::GameObject* const refill = TenRefilInCanvas.Get()) refill->SetActive(!full);
    const RewardedVideoPlacement* const advertising = Advertising.Get();
    const bool interactable = !full && advertising && advertising->IsReady(RewardedVideoPlacement::kPlacement);
    if (Engine::UI::Button* const button = TenEnergyVideoButton.Get()) button->SetInteractable(interactable);
    if (Engine::UI::CanvasGroup* const group = TenEnergyVideoCanvasGroup.Get()) group->SetAlpha(interactable ? 1.0f : 0.4f);
    // There is no ring in the popup, hence the null. The countdown is in the long form with
    // seconds, and its text sits inside the refill box, so it disappears with it.
    controller->UpdateTimerDisplay(nullptr, TenEnergyTimer.Get(), true, _printed);
}

void EnergyShopPopup::WatchVideo() {
    RewardedVideoPlacement* const advertising = Advertising.Get();
    // Asked again at the click, because the button reflects the last Update and the ad may no
    // longer be ready.
    if (!advertising || !advertising->IsReady(RewardedVideoPlacement::kPlacement)) return;
    // The result can arrive after the popup has been destroyed. The reference then gives null and
    // the result is dropped, where a captured raw pointer would dangle.
    const Engine::Ref<EnergyShopPopup> self(this);
    advertising->Show(RewardedVideoPlacement::kPlacement, [self](const ShowResult result) {
        if (EnergyShopPopup* const popup = self.Get()) popup->HandleShowResult(result);
    });
}

// Tokens are given for a finished ad alone; a failed or skipped one is just logged.
void EnergyShopPopup::HandleShowResult(const ShowResult result) {
    switch (result) {
    case ShowResult::Failed:
        Engine::Log::Error("The ad failed to be shown.");
        break;
    case ShowResult::Skipped:
        Engine::Log::Info("The ad was skipped before reaching the end.");
        break;
    case ShowResult::Finished:
        if (EnergyController* const controller = Controller.Get()) controller->VideoWatched();
        Engine::Log::Info("The ad was successfully shown.");
        break;
    }
}

EnergyShopPopup* CreateEnergyShopPopup(Engine::GameObject* const parent, EnergyController* const controller) {
    // Its own canvas above the menus, the screen dimmed behind it.
    Engine::GameObject* const layer = Widgets::FullScreenCanvas("Energy popup layer", 20, parent);
    Engine::GameObject* const root = Widgets::Box(layer, "Energy popup", 0.0f, 0.0f, 1280.0f, 720.0f)->GetGameObject();
    root->SetTag("Popup");
    // Switched off before the component is added, so the references below are filled in before the
    // popup is first shown. The caller gets it back hidden.
    root->SetActive(false);
    EnergyShopPopup* const popup = root->AddComponent<EnergyShopPopup>();
    popup->Controller = Engine::Ref<EnergyController>(controller);
    Widgets::Backdrop(root, "Dim", Engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    Engine::GameObject* const canvas = Widgets::Panel(root, "Ten energy", 0.0f, 0.0f, 640.0f, 440.0f, Engine::Color(0.03f, 0.1f, 0.06f, 1.0f));
    popup->TenEnergyCanvas = Engine::Ref<Engine::GameObject>(canvas);
    Widgets::Label(canvas, "Title", 0.0f, 175.0f, 600.0f, Term("Energy/Title"), 30, TextAnchor::MiddleCenter);
    Widgets::Label(canvas, "Needed", 0.0f, 120.0f, 600.0f, Term("Energy/Needed"), 19, TextAnchor::MiddleCenter);
    Engine::GameObject* const refill = Widgets::Box(canvas, "Refill in", 0.0f, 55.0f, 600.0f, 80.0f)->GetGameObject();
    popup->TenRefilInCanvas = Engine::Ref<Engine::GameObject>(refill);
    Widgets::Label(refill, "Label", 0.0f, 20.0f, 600.0f, Term("Energy/RefillIn"), 20, TextAnchor::MiddleCenter);
    popup->TenEnergyTimer = Engine::Ref<Engine::UI::Text>(Widgets::Label(refill, "Timer", 0.0f, -15.0f, 600.0f, "", 28, TextAnchor::MiddleCenter));

    Engine::UI::Button* const video = Widgets::Button(canvas, "Watch video", 0.0f, -40.0f, 340.0f, 60.0f, Term("Energy/WatchVideo"), 22);
    popup->TenEnergyVideoButton = Engine::Ref<Engine::UI::Button>(video);
    // The group lets Update fade the whole button, label included, with a single alpha.
    popup->TenEnergyVideoCanvasGroup = Engine::Ref<Engine::UI::CanvasGroup>(video->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>());
    // A raw pointer is enough here, since the button lies under the object that holds the popup.
    video->OnClick.AddListener([popup] { popup->WatchVideo(); });
    Widgets::Label(canvas, "Saves", 0.0f, -90.0f, 600.0f, Term("Energy/VideoSaves"), 17, TextAnchor::MiddleCenter);
    popup->TenEnergyRegenTime = Engine::Ref<Engine::UI::Text>(Widgets::Label(canvas, "Regen time", 0.0f, -115.0f, 600.0f, "", 19, TextAnchor::MiddleCenter));
    Widgets::Button(canvas, "Close", 0.0f, -170.0f, 220.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener([] {
        // The navigation is looked up at the click, so none has to exist while the popup is being
        // built.
        if (MenuNavigation* const navigation = MenuNavigation::Instance()) navigation->PopupNavigateBack(true);
    });
    // Made with the parent rather than the popup's root, which is inactive while the popup is
    // closed.
    popup->Advertising = Engine::Ref<RewardedVideoPlacement>(CreateRewardedVideoPlacement(parent));
    return popup;
}

EnergyDisplay* CreateEnergyDisplay(Engine::GameObject* const parent, EnergyController* const controller, const float x, const float y) {
    Engine::GameObject* const root = Widgets::Box(parent, "Energy", x, y, 220.0f, 60.0f)->GetGameObject();
    EnergyDisplay* const display = root->AddComponent<EnergyDisplay>();
    display->Controller = Engine::Ref<EnergyController>(controller);
    Engine::GameObject* const canvas = Widgets::Panel(root, "Ten energy", 0.0f, 0.0f, 220.0f, 60.0f, Engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    display->TenEnergyCanvas = Engine::Ref<Engine::GameObject>(canvas);
    Engine::GameObject* const back = Widgets::Panel(canvas, "Radial back", -80.0f, 0.0f, 46.0f, 46.0f, Engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    // The same size as its grey back and drawn over it, so the grey shows through wherever the
    // ring isn't filled.
    Engine::GameObject* const radialObject = Widgets::Panel(back, "Radial", 0.0f, 0.0f, 46.0f, 46.0f, Engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
    Engine::UI::Image* const radial = radialObject->GetComponent<Engine::UI::Image>();
    // Sets the image up for the fill amount the controller writes, swept round the full circle:
    // 0.4 covers 144 degrees.
    radial->SetType(Engine::UI::ImageType::Filled);
    radial->SetFillMethod(Engine::UI::FillMethod::Radial360);
    display->TenEnergyRadial = Engine::Ref<Engine::UI::Image>(radial);
    Widgets::Label(canvas, "Label", 0.0f, 12.0f, 100.0f, Term("Energy/Energy"), 14, TextAnchor::MiddleCenter);
    // Starts empty; the first Update of the display writes the text.
    display->TenEnergyTimer = Engine::Ref<Engine::UI::Text>(Widgets::Label(canvas, "Timer", 25.0f, -10.0f, 150.0f, "", 18, TextAnchor::MiddleCenter));
    return display;
}

}  // namespace Halyard
