#!/usr/bin/env python3
"""Builds the club world of career mode.

Writes, byte for byte the same on every run:
  assets/career/clubs/<Country>.json      the clubs of one career country's four tiers (squad file)
  assets/career/nations/BTeams.json       the B national team of every nation a player can choose
  assets/career/nations/Others.json       the national teams that only the regional cups field
  assets/career/internationals/<Type>.json the tournament of each international type the career runs
  assets/career/LeagueStructure.json      every league of the club world, country by country, top tier first
  assets/career/Career.json               the career definition: save name, eligible teams, nations, tournaments

Player ids are the team id times 100 plus the roster slot, unique over the world (the career
database finds players by id). A squad file holds whole team records, each with its 30-man squad as rows of the player
record's fields in the order its "Columns" list names, which keeps the world small on disk.
Every club and player name is made up here from syllables.

Usage: tools/make_career_world.py [--check]   (--check: fail when a file would change)
"""
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated_files import write_files  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "assets", "career")

COLUMNS = ["PlayerId", "FirstName", "LastName", "ShirtNumber", "LeftHanded", "PreferredPosition",
           "PreferredSide", "Weight", "Height", "TackleSkill", "Speed", "Stamina", "Technique",
           "Kicking", "Power", "Mental", "BodyType", "FaceType", "Head", "HairStyle", "HairColour",
           "FacialHair", "SkinToneOverlay", "Accessories"]

# The roster's 30 slots: the starting fifteen in roster-slot order, then the replacements.
SLOTS = [("Prop", "Left"), ("Hooker", "Middle"), ("Prop", "Right"), ("Lock", "Left"), ("Lock", "Right"),
         ("Flanker", "Left"), ("Flanker", "Right"), ("Number8", "Middle"), ("ScrumHalf", "Middle"),
         ("FlyHalf", "Middle"), ("Wing", "Left"), ("Centre", "Left"), ("Centre", "Right"), ("Wing", "Right"),
         ("FullBack", "Middle"),
         ("Prop", "Left"), ("Hooker", "Middle"), ("Lock", "Left"), ("Flanker", "Left"), ("Number8", "Middle"),
         ("Centre", "Left"), ("ScrumHalf", "Middle"), ("FlyHalf", "Middle"), ("Prop", "Right"), ("Lock", "Right"),
         ("Flanker", "Right"), ("Wing", "Left"), ("Centre", "Right"), ("Wing", "Right"), ("FullBack", "Middle")]
FORWARDS = {"Prop", "Hooker", "Lock", "Flanker", "Number8"}
# Position profile: weight, height, and the offsets of tackle, speed, stamina, technique, kicking,
# power and mental from the team's level.
PROFILES = {
    "Prop": (116, 74, (2, -34, -2, -8, -22, 8, 2)),
    "Hooker": (108, 76, (3, -28, 4, -6, -24, 8, 3)),
    "Lock": (115, 84, (1, -36, 0, -4, -26, 6, -2)),
    "Flanker": (107, 74, (4, -22, 2, -2, -24, 10, -1)),
    "Number8": (110, 73, (5, -26, 1, -1, -23, 8, 3)),
    "ScrumHalf": (82, 72, (-2, 6, -1, 5, 10, -2, 1)),
    "FlyHalf": (87, 68, (-8, 8, 4, 7, 10, -4, 3)),
    "Wing": (90, 70, (-6, 16, 5, 8, -8, -4, 2)),
    "Centre": (94, 71, (7, 6, 3, 7, -12, -6, 2)),
    "FullBack": (91, 67, (-5, 10, -4, 4, 8, -6, -2)),
}

# Career countries: the region's name, its code, and each tier's club count (a tier of seven has
# a bye each round).
COUNTRIES = [("England", "ENG"), ("France", "FRA"), ("SouthAfrica", "SA"), ("NewZealand", "NZ"), ("Australia", "AUS")]
TIER_CLUBS = [6, 6, 6, 7]
TIER_LEVEL = [72, 64, 57, 50]
TIER_RANK = [4, 6, 8, 10]
# Clubs of neighbouring tiers exchanged at the end of a season.
EXCHANGED = 1

# The national teams already authored under assets/teams: name, id, region, code.
NATIONS = [("England", 1, "England", "ENG"), ("France", 2, "France", "FRA"), ("Ireland", 3, "Ireland", "IRE"),
           ("Italy", 4, "Italy", "ITA"), ("Scotland", 5, "Scotland", "SCO"), ("Wales", 6, "Wales", "WAL"),
           ("Australia", 7, "Australia", "AUS"), ("SouthAfrica", 8, "SouthAfrica", "SA"),
           ("NewZealand", 9, "NewZealand", "NZ"), ("Argentina", 10, "Argentina", "ARG"), ("Japan", 11, "Japan", "JPN"),
           ("Fiji", 12, "Fiji", "FIJ"), ("Samoa", 13, "Samoa", "SAM"), ("Tonga", 14, "Tonga", "TON"),
           ("UnitedStates", 15, "USA", "USA"), ("Canada", 16, "Canada", "CAN"), ("Uruguay", 17, "Uruguay", "URU"),
           ("Georgia", 18, "Georgia", "GEO"), ("Romania", 19, "Romania", "ROM"), ("Namibia", 20, "Namibia", "NAM")]
# Further national teams the regional cups need: name, id, code, level.
OTHER_NATIONS = [("HongKong", 21, "HK", 46, "Hong Kong"), ("Korea", 22, "KOR", 44, "Korea"),
                 ("Spain", 23, "SPA", 52, "Spain"), ("Portugal", 24, "POR", 52, "Portugal"),
                 ("Russia", 25, "RUS", 50, "Russia"), ("Germany", 26, "GER", 45, "Germany"),
                 ("Kenya", 27, "KEN", 47, "Kenya"), ("IvoryCoast", 28, "IVO", 42, "Ivory Coast"),
                 ("Belgium", 29, "BEL", 43, "Belgium"), ("CookIslands", 30, "COK", 44, "Cook Islands")]
B_TEAM_BASE = 400
CLUB_BASE = 100

# Per nation: home league system ("International" = itself), off-season tournament, home league required.
NATION_RULES = {
    "England": ("International", "SixNations", False), "France": ("International", "SixNations", False),
    "Ireland": ("England", "SixNations", False), "Italy": ("France", "SixNations", False),
    "Scotland": ("England", "SixNations", False), "Wales": ("England", "SixNations", False),
    "Australia": ("International", "FourNations", True), "SouthAfrica": ("International", "FourNations", False),
    "NewZealand": ("International", "FourNations", True), "Argentina": ("France", "FourNations", False),
    "Japan": ("Australia", "AsianCup", False), "Fiji": ("NewZealand", "PacificCup", False),
    "Samoa": ("NewZealand", "PacificCup", False), "Tonga": ("NewZealand", "PacificCup", False),
    "USA": ("England", "AmericasCup", False), "Canada": ("England", "AmericasCup", False),
    "Uruguay": ("France", "AmericasCup", False), "Georgia": ("France", "EuropeanCup", False),
    "Romania": ("France", "EuropeanCup", False), "Namibia": ("SouthAfrica", "AfricanCup", False),
}

SYLLABLES = ["ka", "ro", "len", "mar", "te", "vo", "shan", "dri", "bel", "to", "wen", "ha", "lu", "mo", "rin",
             "sa", "dal", "fen", "gar", "ni", "os", "pel", "qui", "ru", "sten", "tu", "ul", "va", "wes", "yar",
             "zo", "bra", "cor", "dun", "el", "fal", "gri", "hol", "is", "jor", "kel", "lon", "mav", "nor"]
CLUB_SUFFIXES = ["Rovers", "Harlequins", "Wanderers", "Falcons", "Stags", "Mariners", "Rams", "Athletic",
                 "Saracens", "Lions", "Comets", "Foxes", "Otters", "Pilots", "Kestrels", "Badgers"]


def word(rng, parts):
    return "".join(rng.choice(SYLLABLES) for _ in range(parts)).capitalize()


def clamp(value, low, high):
    return max(low, min(high, value))


def player_row(rng, player_id, slot, level, pacific):
    position, side = SLOTS[slot]
    weight, height, offsets = PROFILES[position]
    starter = slot < 15
    base = level + (2 if starter else -3)
    stats = [clamp(base + o + rng.randint(-6, 6), 10, 99) for o in offsets]
    forward = position in FORWARDS
    face = "BlackOrPacific" if rng.random() < (0.6 if pacific else 0.2) else "WhiteOrAsian"
    heads = 8 if face == "BlackOrPacific" else 10
    return [player_id, word(rng, 2), word(rng, rng.randint(2, 3)), slot + 1, rng.random() < 0.1, position, side,
            round(weight + rng.uniform(-6.0, 6.0), 1), clamp(height + rng.randint(-6, 6), 40, 99)] + stats + [
            "Forward" if forward else "Back", face, rng.randrange(heads) % 5, rng.randint(0, 3), rng.randint(0, 3),
            rng.choice(["None", "None", "ShortBeard", "LongBeard"]), rng.randint(0, 2),
            rng.choice([0, 0, 0, 1, 2, 4, 8])]


# Kit colours with the clash group each belongs to.
PALETTE = [("White", [1, 1, 1]), ("Yellow", [0.95, 0.85, 0.1]), ("Red", [0.8, 0.08, 0.1]),
           ("Green", [0.05, 0.5, 0.2]), ("Grey", [0.5, 0.5, 0.52]), ("LightBlue", [0.45, 0.7, 0.95]),
           ("Blue", [0.1, 0.25, 0.75]), ("DarkBlue", [0.04, 0.08, 0.3]), ("Black", [0.05, 0.05, 0.05]),
           ("Orange", [0.95, 0.5, 0.08]), ("Purple", [0.4, 0.12, 0.5])]


def kits(rng, home_texture, away_texture):
    (home, first), (away, second) = rng.sample(PALETTE, 2)
    return [{"KitTextureName": home_texture, "TextureIsColourised": True, "BaseColour": first,
             "SecondColour": second, "ClashGroup": home, "Priority": 2, "NumberOverlay": "Kits/Numbers"},
            {"KitTextureName": away_texture, "TextureIsColourised": True, "BaseColour": second,
             "SecondColour": first, "ClashGroup": away, "Priority": 1, "NumberOverlay": "Kits/Numbers"}]


def team_record(rng, team_id, full_name, short_name, code, rank, level, kit_team, pacific=False, name_key=""):
    return {"TeamId": team_id, "TeamType": 0, "FullTeamName": full_name, "ShortTeamName": short_name,
            "StadiumSceneName": "", "Badge": "Badges/" + kit_team, "BadgeisColourised": True, "CountryCode": code,
            "NameKey": name_key, "Rank": rank,
            "Kits": kits(rng, "Kits/%s_Home" % kit_team, "Kits/%s_Away" % kit_team),
            "Squad": [player_row(rng, team_id * 100 + i, i, level, pacific) for i in range(30)]}


def squad_file(teams):
    return {"Columns": COLUMNS, "Teams": teams}


def short_name(name, used):
    letters = "".join(c for c in name.upper() if c.isalpha())
    for i in range(2, len(letters)):
        candidate = letters[0] + letters[1] + letters[i]
        if candidate not in used:
            used.add(candidate)
            return candidate
    return letters[:3]


def build():
    files = {}
    structure = []
    club_files = []
    next_club = CLUB_BASE
    for country, code in COUNTRIES:
        rng = random.Random("clubs-" + country)
        used_names, used_short = set(), set()
        clubs, leagues = [], []
        for tier, count in enumerate(TIER_CLUBS, start=1):
            ids = []
            for _ in range(count):
                name = word(rng, 2)
                while name in used_names:
                    name = word(rng, 2)
                used_names.add(name)
                full = "%s %s" % (name, rng.choice(CLUB_SUFFIXES))
                kit_team = rng.choice([n[0] for n in NATIONS])
                clubs.append(team_record(rng, next_club, full, short_name(name, used_short), code,
                                         TIER_RANK[tier - 1] + rng.randint(-1, 2), TIER_LEVEL[tier - 1], kit_team,
                                         pacific=country == "NewZealand"))
                ids.append(next_club)
                next_club += 1
            leagues.append({"tier": tier, "ids": ids})
        name = "career/clubs/" + country
        files[name + ".json"] = squad_file(clubs)
        club_files.append(name)
        group = []
        for index, league in enumerate(leagues):
            tier = league["tier"]
            # Over seasons any club of the country can climb or fall into any of its leagues.
            eligible = [i for l in leagues for i in l["ids"]]
            above = leagues[index - 1] if index > 0 else None
            below = leagues[index + 1] if index + 1 < len(leagues) else None
            group.append({
                "SaveFileName": "careerleague_%s_%d" % (country.lower(), tier),
                "DisplayName": "CareerLeagues/%s%d" % (country, tier),
                "Tier": tier,
                "StartingTeams": league["ids"],
                "EligibleTeams": eligible,
                "AdditionalCountries": [],
                "TimesToPlay": 2,
                "PromotedClubs": EXCHANGED if above else 0,
                "PromotionLeague": {"Country": country, "Tier": above["tier"]} if above else None,
                "RelegatedClubs": EXCHANGED if below else 0,
                "RelegationLeague": {"Country": country, "Tier": below["tier"]} if below else None,
            })
        structure.append({"Country": country, "Leagues": group})
    files["career/LeagueStructure.json"] = {"Countries": structure}

    rng = random.Random("b-teams")
    b_teams = []
    for name, team_id, region, code in NATIONS:
        b_teams.append(team_record(rng, B_TEAM_BASE + team_id, name + " A", code[:2] + "A", code, 9, 58, name,
                                   pacific=region in ("Fiji", "Samoa", "Tonga"), name_key="Teams/%sB" % name))
    files["career/nations/BTeams.json"] = squad_file(b_teams)
    rng = random.Random("other-nations")
    others = [team_record(rng, team_id, full, code, code, 12, level, "Fiji" if name == "CookIslands" else "Japan",
                          pacific=name == "CookIslands", name_key="Teams/" + name)
              for name, team_id, code, level, full in OTHER_NATIONS]
    files["career/nations/Others.json"] = squad_file(others)

    def team_asset(name):
        return "teams/" + name

    def b_asset(name):
        return "career/nations/BTeams#%d" % (B_TEAM_BASE + dict((n[0], n[1]) for n in NATIONS)[name])

    def other_asset(name):
        return "career/nations/Others#%d" % dict((n[0], n[1]) for n in OTHER_NATIONS)[name]

    internationals = {
        "AsianCup": {"Mode": "LeagueCup", "NumberOfTeams": 4, "TimesToPlay": 1,
                     "EligibleTeams": [team_asset("Japan"), other_asset("HongKong"), other_asset("Korea"),
                                       other_asset("CookIslands")]},
        "EuropeanCup": {"Mode": "LeagueCup", "NumberOfTeams": 6, "TimesToPlay": 1,
                        "EligibleTeams": [team_asset("Georgia"), team_asset("Romania"), other_asset("Spain"),
                                          other_asset("Portugal"), other_asset("Russia"), other_asset("Germany"),
                                          other_asset("Belgium")]},
        "AfricanCup": {"Mode": "LeagueCup", "NumberOfTeams": 4, "TimesToPlay": 1,
                       "EligibleTeams": [team_asset("Namibia"), other_asset("Kenya"), other_asset("IvoryCoast"),
                                         b_asset("SouthAfrica")]},
        "AmericasCup": {"Mode": "LeagueCup", "NumberOfTeams": 4, "TimesToPlay": 2,
                        "EligibleTeams": [team_asset(n) for n in ("UnitedStates", "Canada", "Uruguay", "Argentina")]},
        "PacificCup": {"Mode": "LeagueCup", "NumberOfTeams": 5, "TimesToPlay": 1,
                       "EligibleTeams": [team_asset(n) for n in ("Fiji", "Samoa", "Tonga", "Japan")] +
                                        [other_asset("CookIslands")]},
        "AutumnSeries": {"Mode": "MatchSeries", "NumberOfTeams": 4, "TimesToPlay": 1, "NumberOfRounds": 3,
                         "HistoryName": "careerautumn", "EligibleTeams": [team_asset(n[0]) for n in NATIONS]},
        "InternationalBSeries": {"Mode": "MatchSeries", "NumberOfTeams": 4, "TimesToPlay": 1, "NumberOfRounds": 3,
                                 "HistoryName": "careerbseries", "EligibleTeams": [b_asset(n[0]) for n in NATIONS]},
    }
    lookups = [{"TournamentType": "SixNations", "TournamentDefinition": "modes/SixNations"},
               {"TournamentType": "FourNations", "TournamentDefinition": "modes/FourNations"},
               {"TournamentType": "WorldCup", "TournamentDefinition": "modes/WorldCup"}]
    for kind, definition in internationals.items():
        name = "career/internationals/" + kind
        files[name + ".json"] = dict({"Mode": definition["Mode"], "SaveFileName": "career" + kind.lower(),
                                      "DisplayName": "Modes/" + kind}, **{k: v for k, v in definition.items() if k != "Mode"})
        lookups.append({"TournamentType": kind, "TournamentDefinition": name})

    settings = []
    for name, team_id, region, code in NATIONS:
        home, off_season, must = NATION_RULES[region]
        settings.append({"CountryId": region, "HomeLeagueCountry": home, "NationalTeam": team_id,
                         "NationalBTeam": B_TEAM_BASE + team_id, "OffSeasonTournament": off_season,
                         "MustPlayInHomeCountry": must})
    files["career/Career.json"] = {
        "SaveFileName": "career",
        "DisplayName": "Modes/Career",
        "EligibleTeams": ["teams/TeamList"] + club_files + ["career/nations/BTeams", "career/nations/Others"],
        "LeagueStructure": "career/LeagueStructure",
        "ReplacementLeeway": 2.0,
        "InternationalTournaments": lookups,
        "InternationalInfo": {"MidSeasonEliteSeries": "AutumnSeries", "MidSeasonBSeries": "InternationalBSeries",
                              "WorldCup": "WorldCup", "WorldCupInterval": 4, "WorldCupStartYear": 2,
                              "NationalSettings": settings},
    }
    return files


def render(document):
    # One squad row a line keeps the files small and their diffs readable.
    if isinstance(document, dict) and "Columns" in document:
        teams = []
        for team in document["Teams"]:
            head = json.dumps({k: v for k, v in team.items() if k != "Squad"}, separators=(",", ":"))
            rows = ",\n".join("    " + json.dumps(row, separators=(",", ":")) for row in team["Squad"])
            teams.append("  " + head[:-1] + ',"Squad":[\n' + rows + "\n  ]}")
        return '{"Columns":' + json.dumps(document["Columns"], separators=(",", ":")) + ',\n "Teams":[\n' + \
            ",\n".join(teams) + "\n]}\n"
    return json.dumps(document, indent=1) + "\n"


def main():
    files = {os.path.join("assets", name): render(document).encode("utf-8") for name, document in build().items()}
    return write_files(ROOT, files, sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
