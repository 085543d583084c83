/*
 * Turns a definition's name term into display text through the translator.
 */
#include "championship/ChampionshipData.h"

#include "championship/Terms.h"

namespace Championship {

std::string ChampionshipData::GetDisplayName() const { return Terms::TranslateOrTerm(DisplayName); }

}  // namespace Championship
