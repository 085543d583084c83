#include "championship/Terms.h"

namespace Championship::Terms {
namespace {
Translator gTranslator = nullptr;
}

void SetTranslator(const Translator translator) { gTranslator = translator; }

std::string Translate(const std::string_view term) { return gTranslator != nullptr ? gTranslator(term) : std::string(); }

std::string TranslateOrTerm(const std::string_view term) {
    std::string translation = Translate(term);
    return translation.empty() ? std::string(term) : translation;
}

}  // namespace Championship::Terms
