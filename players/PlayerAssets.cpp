#include "players/PlayerAssets.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "players/PlayerDataJson.h"

namespace RugbyBase::PlayerAssets {
namespace {

using Engine::AssetReader;

// ---- Field readers: a field that is absent keeps the record's default

void ReadFloat(const AssetReader& r, const std::string_view field, float& value) { value = r.Float(field, value); }

void ReadByte(const AssetReader& r, const std::string_view field, uint8_t& value) {
    if (r.Has(field)) value = static_cast<uint8_t>(r.IntInRange(field, 0, 255));
}

void ReadInt(const AssetReader& r, const std::string_view field, int32_t& value) { value = r.Int(field, value); }

template <class Range, class Element>
void ReadRangeOf(const AssetReader& r, const std::string_view field, Range& range, Element (AssetReader::*read)() const) {
    if (!r.Has(field)) return;
    const std::vector<AssetReader> bounds = r.Array(field);
    if (bounds.size() != 2) {
        r.Fail(field, "must be [minimum, maximum]");
        return;
    }
    range = Range((bounds[0].*read)(), (bounds[1].*read)());
}
void ReadRange(const AssetReader& r, const std::string_view field, MinMaxRangeFloat& range) {
    ReadRangeOf(r, field, range, &AssetReader::AsFloat);
}
void ReadRange(const AssetReader& r, const std::string_view field, MinMaxRangeInt& range) {
    ReadRangeOf(r, field, range, &AssetReader::AsInt);
}

// Keys joined by straight lines: each key's tangents are the slopes of its segments.
void ReadCurve(const AssetReader& r, const std::string_view field, Engine::AnimationCurve& curve) {
    if (!r.Has(field)) return;
    std::vector<Engine::Keyframe> keys;
    for (const AssetReader& key : r.Array(field)) {
        const std::vector<AssetReader> pair = key.Elements();
        if (pair.size() != 2) {
            r.Fail(field, "keys must be [time, value]");
            return;
        }
        keys.emplace_back(pair[0].AsFloat(), pair[1].AsFloat());
    }
    if (keys.empty()) {
        r.Fail(field, "must hold at least one key");
        return;
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float dt = keys[i + 1].time - keys[i].time;
        if (dt <= 0.0f) {
            r.Fail(field, "key times must increase");
            return;
        }
        const float slope = (keys[i + 1].value - keys[i].value) / dt;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    curve = Engine::AnimationCurve(std::move(keys));
}

SpeedProfile ReadSpeedProfile(const AssetReader& r) {
    SpeedProfile p;
    ReadRange(r, "MaximumForwardSpeed", p.MaximumForwardSpeed);
    ReadRange(r, "MaximumBackwardSpeed", p.MaximumBackwardSpeed);
    ReadRange(r, "MaximumLeftSpeed", p.MaximumLeftSpeed);
    ReadRange(r, "MaximumRightSpeed", p.MaximumRightSpeed);
    ReadFloat(r, "BallCarrierSpeedFactor", p.BallCarrierSpeedFactor);
    ReadCurve(r, "ForwardAcceleration", p.ForwardAcceleration);
    ReadCurve(r, "ForwardDeceleration", p.ForwardDeceleration);
    ReadCurve(r, "LateralAcceleration", p.LateralAcceleration);
    ReadCurve(r, "LateralDeceleration", p.LateralDeceleration);
    ReadFloat(r, "TackleDeceleration", p.TackleDeceleration);
    ReadCurve(r, "TurnSpeed", p.TurnSpeed);
    ReadCurve(r, "BurstSpeed", p.BurstSpeed);
    ReadRange(r, "BurstBounds", p.BurstBounds);
    ReadFloat(r, "BurstTime", p.BurstTime);
    ReadCurve(r, "Recovery", p.Recovery);
    ReadFloat(r, "RecoveryTime", p.RecoveryTime);
    ReadRange(r, "AccelerationFactor", p.AccelerationFactor);
    if (p.BurstTime <= 0.0f) r.Fail("BurstTime", "must be positive");
    if (p.RecoveryTime <= 0.0f) r.Fail("RecoveryTime", "must be positive");
    return p;
}

PassLimits ReadPass(const AssetReader& r) {
    PassLimits p;
    ReadFloat(r, "MinimumPitchLateralSpeed", p.MinimumPitchLateralSpeed);
    ReadRange(r, "MaximumPitchLateralSpeed", p.MaximumPitchLateralSpeed);
    ReadRange(r, "MaximumSpeed", p.MaximumSpeed);
    ReadFloat(r, "MaximumAngle", p.MaximumAngle);
    ReadFloat(r, "MaximumForwardAngle", p.MaximumForwardAngle);
    ReadRange(r, "ShortRange", p.ShortRange);
    ReadRange(r, "LongRange", p.LongRange);
    ReadRange(r, "LateralAngleRange", p.LateralAngleRange);
    ReadRange(r, "IdealAngleRange", p.IdealAngleRange);
    ReadFloat(r, "LowQuality", p.LowQuality);
    ReadFloat(r, "LowQualitySuccess", p.LowQualitySuccess);
    ReadRange(r, "QualityScaleRange", p.QualityScaleRange);
    ReadFloat(r, "MaximumBlockedAngle", p.MaximumBlockedAngle);
    return p;
}

OffloadLimits ReadOffload(const AssetReader& r) {
    OffloadLimits o;
    ReadRange(r, "PitchLateralSpeed", o.PitchLateralSpeed);
    ReadRange(r, "Speed", o.Speed);
    ReadRange(r, "Range", o.Range);
    ReadRange(r, "LateralAngleRange", o.LateralAngleRange);
    ReadRange(r, "IdealAngleRange", o.IdealAngleRange);
    ReadFloat(r, "SuccessChance", o.SuccessChance);
    ReadRange(r, "QualityScaleRange", o.QualityScaleRange);
    return o;
}

CatchLimits ReadCatch(const AssetReader& r) {
    CatchLimits c;
    ReadFloat(r, "MaximumForwardAngle", c.MaximumForwardAngle);
    ReadFloat(r, "MaximumRange", c.MaximumRange);
    ReadRange(r, "AbilityFactor", c.AbilityFactor);
    ReadRange(r, "FumbleChance", c.FumbleChance);
    return c;
}

DiveTackleLimits ReadDive(const AssetReader& r) {
    DiveTackleLimits d;
    ReadFloat(r, "MaximumPerfectRange", d.MaximumPerfectRange);
    ReadFloat(r, "MaximumRange", d.MaximumRange);
    ReadRange(r, "AbilityFactor", d.AbilityFactor);
    ReadRange(r, "DodgeDirectionFactor", d.DodgeDirectionFactor);
    return d;
}

StandingTackleLimits ReadStanding(const AssetReader& r) {
    StandingTackleLimits s;
    ReadFloat(r, "MaximumPerfectGrabRange", s.MaximumPerfectGrabRange);
    ReadFloat(r, "MaximumGrabRange", s.MaximumGrabRange);
    ReadRange(r, "AbilityFactor", s.AbilityFactor);
    ReadRange(r, "StruggleRange", s.StruggleRange);
    ReadFloat(r, "StruggleBreakawaySuccess", s.StruggleBreakawaySuccess);
    ReadFloat(r, "GuaranteedBreakawayWeightPowerDifference", s.GuaranteedBreakawayWeightPowerDifference);
    ReadFloat(r, "GuaranteedDownWeightPowerDifference", s.GuaranteedDownWeightPowerDifference);
    ReadInt(r, "ImmediateDownPlayerCount", s.ImmediateDownPlayerCount);
    ReadRange(r, "DodgeDirectionFactor", s.DodgeDirectionFactor);
    return s;
}

BreakdownLimits ReadBreakdowns(const AssetReader& r) {
    BreakdownLimits b;
    ReadFloat(r, "RuckPowerScale", b.RuckPowerScale);
    ReadFloat(r, "RuckPowerSwingMaximum", b.RuckPowerSwingMaximum);
    ReadFloat(r, "RuckTimerMultiplier", b.RuckTimerMultiplier);
    ReadFloat(r, "RuckTimerMultiplierMininum", b.RuckTimerMultiplierMininum);
    ReadFloat(r, "MaximumRuckDuration", b.MaximumRuckDuration);
    ReadFloat(r, "PossessionInitialRuckWinThreshold", b.PossessionInitialRuckWinThreshold);
    ReadFloat(r, "ConsecutiveRuckThresholdOffset", b.ConsecutiveRuckThresholdOffset);
    ReadRange(r, "RuckPlayersToAddRandomRange", b.RuckPlayersToAddRandomRange);
    ReadRange(r, "RuckWaitForAddRandomRange", b.RuckWaitForAddRandomRange);
    ReadFloat(r, "MaximumMaulSpeed", b.MaximumMaulSpeed);
    ReadFloat(r, "MaulPowerScale", b.MaulPowerScale);
    ReadCurve(r, "MaulEffectivenessDecayCurve", b.MaulEffectivenessDecayCurve);
    ReadFloat(r, "MaulForceMultiplier", b.MaulForceMultiplier);
    ReadRange(r, "MaulPlayersToAddRandomRange", b.MaulPlayersToAddRandomRange);
    ReadRange(r, "MaulWaitForAddRandomRange", b.MaulWaitForAddRandomRange);
    ReadFloat(r, "ScrumPushImpulse", b.ScrumPushImpulse);
    ReadFloat(r, "ScrumPushFactor", b.ScrumPushFactor);
    ReadFloat(r, "LineoutThrowSpeed", b.LineoutThrowSpeed);
    ReadFloat(r, "IdealLineoutThrowAccuracyMargin", b.IdealLineoutThrowAccuracyMargin);
    ReadFloat(r, "LineoutThrowAccuracyFalloffMargin", b.LineoutThrowAccuracyFalloffMargin);
    ReadRange(r, "LineoutFakeJumpTimeRange", b.LineoutFakeJumpTimeRange);
    ReadRange(r, "LineoutRealJumpTimeRange", b.LineoutRealJumpTimeRange);
    ReadFloat(r, "LineoutThrowAimLineSpeed", b.LineoutThrowAimLineSpeed);
    return b;
}

KickLimits ReadKick(const AssetReader& r) {
    KickLimits k;
    ReadRange(r, "MaximumKickSpeedRangeFromHand", k.MaximumKickSpeedRangeFromHand);
    ReadRange(r, "MaximumKickSpeedRangeFromTee", k.MaximumKickSpeedRangeFromTee);
    ReadFloat(r, "InaccurateKickRangeScale", k.InaccurateKickRangeScale);
    ReadFloat(r, "InaccurateKickAngleVariance", k.InaccurateKickAngleVariance);
    ReadRange(r, "InaccurateKickErrorSkillFactor", k.InaccurateKickErrorSkillFactor);
    return k;
}

AILimits ReadAI(const AssetReader& r) {
    AILimits a;
    ReadRange(r, "ActionThinkDurationRange", a.ActionThinkDurationRange);
    ReadRange(r, "MovementThinkDurationRange", a.MovementThinkDurationRange);
    return a;
}

GeneralLimits ReadGeneral(const AssetReader& r) {
    GeneralLimits g;
    ReadByte(r, "InitialCondition", g.InitialCondition);
    ReadByte(r, "MinimumCondition", g.MinimumCondition);
    ReadRange(r, "ConditionStaminaFactorRange", g.ConditionStaminaFactorRange);
    ReadFloat(r, "ConditionWeightMultiplier", g.ConditionWeightMultiplier);
    ReadRange(r, "ConditionStatScaleRange", g.ConditionStatScaleRange);
    ReadFloat(r, "MaximumBallRetrieveRange", g.MaximumBallRetrieveRange);
    return g;
}

template <class Record>
void ReadPart(const AssetReader& r, const std::string_view field, Record& record, Record (*read)(const AssetReader&)) {
    if (r.Has(field)) record = read(r.Object(field));
}

// ---- Teams

const std::vector<std::string_view> kSideNames = {"Left", "Middle", "Right"};
const std::vector<std::string_view> kPositionNames = {"Prop",      "Hooker",   "Lock",      "Flanker",
                                                      "Number8",   "ScrumHalf", "FlyHalf",  "Wing",
                                                      "Centre",    "FullBack", "SecondRow", "LooseForward",
                                                      "StandOff"};

std::optional<TeamList> LoadTeamListAsset(AssetReader& r) {
    TeamList list;
    for (const AssetReader& entry : r.Array("Teams")) {
        const std::string name = entry.AsString();
        if (!r.Ok()) return std::nullopt;
        const Engine::AssetResult<nlohmann::json> document = Engine::Resources::LoadJson(name);
        if (!document) {
            entry.Fail("", document.Error());
            return std::nullopt;
        }
        Engine::AssetErrors errors(Engine::Resources::Resolve(name).display);
        const AssetReader teamReader(*document, errors);
        TeamData team = ReadTeam(teamReader);
        if (!errors.Ok()) {
            entry.Fail("", errors.First());
            return std::nullopt;
        }
        list.Teams.push_back(std::make_shared<TeamData>(std::move(team)));
    }
    return list;
}

}  // namespace

PlayerLimits ReadLimits(const AssetReader& r) {
    PlayerLimits limits;
    ReadPart(r, "SpeedProfile", limits.SpeedProfile, &ReadSpeedProfile);
    ReadPart(r, "Passing", limits.Passing, &ReadPass);
    ReadPart(r, "Offloading", limits.Offloading, &ReadOffload);
    ReadPart(r, "Catching", limits.Catching, &ReadCatch);
    ReadPart(r, "DiveTackling", limits.DiveTackling, &ReadDive);
    ReadPart(r, "StandingTackling", limits.StandingTackling, &ReadStanding);
    ReadPart(r, "Breakdowns", limits.Breakdowns, &ReadBreakdowns);
    ReadPart(r, "Kicking", limits.Kicking, &ReadKick);
    ReadPart(r, "AI", limits.AI, &ReadAI);
    ReadPart(r, "Other", limits.Other, &ReadGeneral);
    return limits;
}

TeamData ReadTeam(const AssetReader& r) {
    TeamData team;
    team.TeamId = r.Int("TeamId");
    team.TeamType = r.Int("TeamType", team.TeamType);
    team.FullTeamName = r.String("FullTeamName");
    team.ShortTeamName = r.String("ShortTeamName");
    team.StadiumSceneName = r.String("StadiumSceneName", "");
    team.Badge = r.String("Badge", "");
    team.BadgeisColourised = r.Bool("BadgeisColourised", false);
    team.CountryCode = r.String("CountryCode", "");
    team.NameKey = r.String("NameKey", "");
    team.Rank = r.Int("Rank", team.Rank);
    team.DryChance = r.Float("DryChance", team.DryChance);
    team.RainChance = r.Float("RainChance", team.RainChance);
    team.SnowChance = r.Float("SnowChance", team.SnowChance);
    if (team.DryChance < 0.0f || team.RainChance < 0.0f || team.SnowChance < 0.0f) {
        r.Fail("DryChance", "weather weights must not be negative");
    }
    if (r.Has("Kits")) {
        team.Kits.clear();
        for (const AssetReader& kit : r.Array("Kits")) team.Kits.push_back(std::make_shared<KitData>(KitData::Read(kit)));
    }
    // An empty roster entry (null) stays empty; every roster-wide loop skips it.
    for (const AssetReader& entry : r.Array("Roster")) {
        if (entry.Json().is_null()) {
            team.Roster.push_back(nullptr);
        } else {
            team.Roster.push_back(std::make_shared<PlayerData>(PlayerDataJson::Read(entry)));
        }
    }
    if (r.Has("InitialLineup")) {
        PlayerPositionMap lineup;
        for (const AssetReader& slot : r.Array("InitialLineup")) {
            const auto position = static_cast<PlayerPosition::Position>(slot.OneOf("Position", kPositionNames));
            const auto side = static_cast<PlayerPosition::Side>(slot.OneOf("Side", kSideNames));
            const int32_t rosterIndex = slot.IntInRange("RosterIndex", 0, static_cast<int32_t>(team.Roster.size()) - 1);
            lineup.Set({position, side}, rosterIndex);
        }
        team.InitialLineup = std::move(lineup);
    }
    if (r.Has("PlayerLimits")) {
        const std::string limitsName = r.String("PlayerLimits");
        const Engine::AssetResult<PlayerLimits> limits = LoadLimits(limitsName);
        if (limits) {
            team.PlayerLimits = limits.Asset();
        } else {
            r.Fail("PlayerLimits", limits.Error());
        }
    }
    return team;
}

void Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::Resources::RegisterLoader<PlayerLimits>(
        [](AssetReader& r) -> std::optional<PlayerLimits> { return ReadLimits(r); });
    Engine::Resources::RegisterLoader<TeamList>(&LoadTeamListAsset);
    Engine::Resources::RegisterLoader<TeamData>(
        [](AssetReader& r) -> std::optional<TeamData> { return ReadTeam(r); });
}

Engine::AssetResult<PlayerLimits> LoadLimits(const std::string_view name) {
    Register();
    return Engine::Resources::Load<PlayerLimits>(name);
}

Engine::AssetResult<TeamList> LoadTeamList(const std::string_view name) {
    Register();
    return Engine::Resources::Load<TeamList>(name);
}

std::string LimitsName(const bool userSide, const Difficulty difficulty) {
    static constexpr const char* kDifficulties[] = {"Amateur", "SemiPro", "Pro"};
    return std::string("limits/") + (userSide ? "User_" : "AI_") + kDifficulties[static_cast<int>(difficulty)];
}

}  // namespace RugbyBase::PlayerAssets
