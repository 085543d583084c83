#pragma once
// The term lookup the competition texts of the current world use, installed by the program
// that owns the localisation. Until it does, every term translates to the empty text.
#include <string>
#include <string_view>

namespace Championship::Terms {

using Translator = std::string (*)(std::string_view term);
void SetWorldTranslator(Translator translator);
std::string Translate(std::string_view term);
// The translation, or the term itself when the translation is empty.
std::string TranslateOrTerm(std::string_view term);

}  // namespace Championship::Terms
