#pragma once
// The scene contract as the game's components read it: objects found by name, editor-set
// references and the elements of editor-set lists. A missing piece is a fault of the scene, not
// of the player: the look-up writes one plain line naming what is missing and hands back null,
// and the caller does nothing further with it. Each distinct line is written once per
// component, so a fault met every frame does not flood the log. The menus and the level both
// read their scenes through these, so a fault reads the same wherever it is met.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace firebell {

/// The scene faults a component has written; each distinct line goes to the log once.
class FaultLog {
  public:
    void report(const engine::Behaviour& who, std::string line);

  private:
    std::set<std::string, std::less<>> written_;
};

/// The active object `name` (the kept objects included), or null with the line
/// `<who's type>: no object "<name>" in the scene`.
engine::GameObject* findObject(const engine::Behaviour& who, std::string_view name,
                               FaultLog& faults);

/// The object an editor-set reference names, or null with the line `<what> is not set`
/// (`what` names the owner and the field, for example "scriptVariables: waterSpray").
engine::GameObject* field(const engine::Ref<engine::GameObject>& ref, std::string_view what,
                          const engine::Behaviour& who, FaultLog& faults);

/// Element `index` of an editor-set object list, or null with the line
/// `<what> has no element <index>` when it is missing or empty.
engine::GameObject* element(const std::vector<engine::Ref<engine::GameObject>>& list, int index,
                            std::string_view what, const engine::Behaviour& who, FaultLog& faults);

/// Shows or hides element `index`; a missing element is reported and skipped.
void setElementActive(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool on,
                      std::string_view what, const engine::Behaviour& who, FaultLog& faults);

/// Shows or hides the object a reference names; an unset one is reported and skipped.
void setObjectActive(const engine::Ref<engine::GameObject>& object, bool on, std::string_view what,
                     const engine::Behaviour& who, FaultLog& faults);

}  // namespace firebell
