/*
 * Works out the size of a round-robin schedule and fills it with pairs of team indexes, not team
 * ids.
 */
#include <cstdint>

#include "engine/Random.h"
#include "league/LeagueStage.h"

namespace Championship {

int32_t RoundRobinFixturesPerRound(const int32_t rows) { return rows / 2; }

int32_t RoundRobinRounds(const int32_t rows, const int32_t timesToPlay) {
    const int32_t perRound = RoundRobinFixturesPerRound(rows);
    if (perRound <= 0) return 0;
    // Five teams over one leg have 10 pairings at 2 a round, giving 5 rounds.
    return timesToPlay * (rows * (rows - 1) / 2) / perRound;
}

Engine::Serialization::Array2D<SimpleFixture> GenerateRoundRobin(const int32_t rows, const int32_t timesToPlay) {
    const int32_t rounds = RoundRobinRounds(rows, timesToPlay);
    const int32_t perRound = RoundRobinFixturesPerRound(rows);
    Engine::Serialization::Array2D<SimpleFixture> pairings(rounds, perRound);
    const int32_t start = Engine::Random::Range(0, rounds);
    if (rounds <= 0) return pairings;

    const bool odd = rows % 2 != 0;
    const int32_t n = odd ? rows + 1 : rows;  // with an odd count, index n - 1 is the rest
    const int32_t k = n - 1;                  // rounds a leg
    const int32_t p = n / 2;
    for (int32_t leg = 0; leg < timesToPlay; ++leg) {
        for (int32_t i = 0; i < k; ++i) {
            // Since i is at most n - 2, the sum never goes negative before the wrap.
            const int32_t round = (start + n - 2 + leg * k - i) % rounds;
            int32_t slot = 0;
            for (int32_t j = 0; j < p; ++j) {
                // Skipping without advancing slot keeps the round's p - 1 real pairings packed
                // from slot 0.
                if (odd && j == 0) continue;  // team i rests
                const int32_t a = (i + j) % k;
                // Index n - 1 stays fixed while the others rotate: with 4 teams and i = 1 the
                // pairs are 1-3 and 2-0.
                const int32_t b = j == 0 ? n - 1 : (i - j + k) % k;
                const bool homeB = leg % 2 == i % 2;
                pairings.At(round, slot) = homeB ? SimpleFixture{b, a} : SimpleFixture{a, b};
                ++slot;
            }
        }
    }
    return pairings;
}

}  // namespace Championship
