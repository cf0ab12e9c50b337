#pragma once
// Small tools the campus components share: who counts as the player, the screen fade and the
// pause button's slides of a transition, the on-screen messages, the parts of a pickup that
// collecting it switches off, and the throwing and chase steps. Each reports a scene fault once
// through the caller's FaultLog.
#include <string_view>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

/// The message sprite of a taken bag or phone.
inline constexpr std::string_view runMessage = "runTxt";

/// The root object of the body behind `other` when that root is tagged "Player", else null.
engine::GameObject* playerRoot(engine::Collider& other);

/// The level controller's screen fade from the start: out, about 1 s covered, back in. The
/// screen is fully covered from 0.7 s to 1.7 s after this call.
void startScreenFade(trackGameObjects& level);

/// Slides the HUD's pause button off screen, or back to where the level HUD shows it, linearly
/// over `duration` scaled seconds.
void slidePauseButton(engine::Behaviour& requester, FaultLog& faults, bool shown,
                      float duration = 1);

/// Shows (opaque white) or hides (transparent white) the message sprite `name`.
void showMessage(engine::Behaviour& requester, FaultLog& faults, std::string_view name, bool shown);

/// Takes the mini-map icon on `object` or its descendants off the map for good.
void removeMapIcon(engine::Behaviour& requester, FaultLog& faults, engine::GameObject& object);

/// Switches off the first renderer on `object` (the item's mesh).
void hideMesh(engine::Behaviour& requester, FaultLog& faults, engine::GameObject& object);

/// Switches off the box collider on the requester's own object, so the item is taken once.
void disableOwnBoxCollider(engine::Behaviour& requester, FaultLog& faults);

/// Child `index` of `object`, or null with one fault line.
engine::GameObject* childAt(engine::Behaviour& requester, FaultLog& faults,
                            engine::GameObject& object, int index);

/// Shows or hides child `index` of the requester's own object; a missing child is reported.
void setOwnChildActive(engine::Behaviour& requester, FaultLog& faults, int index, bool on);

/// Enables the environCheck of `character`, so it shows whenever its area does; a character
/// without one is reported.
void enableEnvironCheck(engine::GameObject& character, const engine::Behaviour& who,
                        FaultLog& faults);

/// Takes the mini-map icon on `holder` or its descendants off the map; false when there is none
/// (it may be gone already, which is fine for the callers of this form).
bool removeMapIcon(engine::GameObject& holder);
/// Hides that icon, keeping it registered.
void hideMapIcon(engine::GameObject& holder);

}  // namespace firebell
