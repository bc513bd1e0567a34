// UI labels for the board tests, kept apart from the launcher's 3D text.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace spine {

void AddLabel(platform::GameObject* go, platform::Ref<platform::Text>& into) { into = go->AddComponent<platform::Text>(); }

std::string LabelText(const platform::Ref<platform::Text>& label) { return label ? label->text() : "<no label>"; }

}  // namespace spine
