#pragma once
// The mission briefing: the level's story typed out on the paper sheet one character every
// 0.05 s, with the continue button shown once the whole story is on the page.
//
// A character is one UTF-16 code unit, so a character beyond the basic plane takes two steps. The
// page never shows half a character: the first step of such a pair adds nothing and the second
// adds the whole character, so the text is valid UTF-8 after every step. Bytes of a story that
// are not UTF-8 are typed as the replacement character, one step each.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace engine {
class SpriteAnimator;
class TextMesh;
}  // namespace engine

namespace firebell {

class BookReadingScript : public engine::Behaviour {
    FIREBELL_TYPE(BookReadingScript)
  public:
    /// Characters typed so far, over every story this component typed; 0 on the first frame.
    int counter = 0;
    /// The continue button, shown when the story is complete.
    engine::Ref<engine::GameObject> storyBtn;
    /// The mission texts; element n-1 belongs to level n.
    std::vector<std::string> story;

    BookReadingScript();

    /// Types the story of the stored level, taking the campaign's own stories first where its
    /// level table gives them.
    void start() override;

    /// Types story `num` after what the page already shows; neither the text nor `counter` is
    /// reset. A number without a story is reported and types nothing.
    void startTyping(int num);
    /// Completion of the paper's page turn: the paper comes to the front on its second page and
    /// the text is cleared.
    void ChangePage(engine::SpriteAnimator& animator, const std::string& clip);

    /// Characters of `text` as the briefing counts them (UTF-16 code units).
    static int characterCount(std::string_view text);

  private:
    engine::Routine typing(std::vector<std::string> steps);
    void useCampaignStories();
    /// The page turn as a scene binding: the sprite animator sends it with the clip's name.
    void changePageOp(std::string clip);
    void turnPage();
    engine::TextMesh* page();

    FaultLog faults_;
};

}  // namespace firebell
