/*
 * Keeps the translator in a per-world slot that SetWorldTranslator fills and both lookups read.
 */
#include "championship/Terms.h"

#include "engine/World.h"

namespace Championship::Terms {
namespace {
Translator& WorldTranslator() {
    static Engine::WorldLocal<Translator> translator;
    return *translator;
}
}  // namespace

void SetWorldTranslator(const Translator translator) { WorldTranslator() = translator; }

std::string Translate(const std::string_view term) {
    const Translator translator = WorldTranslator();
    return translator != nullptr ? translator(term) : std::string();
}

std::string TranslateOrTerm(const std::string_view term) {
    std::string translation = Translate(term);
    // A missing translator and an empty translation end alike here: the caller gets a copy of the
    // term.
    return translation.empty() ? std::string(term) : translation;
}

}  // namespace Championship::Terms
