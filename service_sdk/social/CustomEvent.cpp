#include "social/CustomEvent.h"

#include "bridge/HXObject.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Analytics {

using Types::NativeUTF8String;

void CustomEvent::SendEvent() const {
    PluginInterface::EnsureSetup();
    // Handed back to the library by the send, which owns it from then on.
    const intptr_t dictionary = LATTICE_NATIVE(hvWatchtower_createEventDictionaryR)(static_cast<int32_t>(attributes_.size()));
    for (const auto& [name, value] : attributes_) {
        const NativeUTF8String nativeName(name);
        if (const auto* integer = std::get_if<int32_t>(&value)) {
            LATTICE_NATIVE(hvWatchtower_addAttributeInteger)(dictionary, nativeName.NativePtr(), *integer);
        } else if (const auto* number = std::get_if<float>(&value)) {
            LATTICE_NATIVE(hvWatchtower_addAttributeFloat)(dictionary, nativeName.NativePtr(), *number);
        } else if (const auto* text = std::get_if<std::optional<std::string>>(&value); text != nullptr && text->has_value()) {
            const NativeUTF8String nativeValue(**text);
            LATTICE_NATIVE(hvWatchtower_addAttributeString)(dictionary, nativeName.NativePtr(), nativeValue.NativePtr());
        }
    }
    const NativeUTF8String nativeEventName(eventName_);
    LATTICE_NATIVE(hvWatchtower_sendEventDictionary)(dictionary, nativeEventName.NativePtr());
}

}  // namespace Lattice::Analytics
