// The window's events as the game takes them: the mouse is finger 0 (and the Mouse0 key), at
// pixels from the bottom left; keys go by the engine's names; closing ends the run.
#include <gmock/gmock.h>

#include <SDL.h>

#include "engine/window/window.h"

namespace {

using engine::window::InputEvent;
using Kind = InputEvent::Kind;

TEST(WindowEvents, TheMouseIsFingerZeroAndKeysGoByName) {
    auto window = engine::window::Window::open({640, 360, "events"});
    ASSERT_TRUE(window) << window.error();
    std::vector<InputEvent> events;
    (*window)->pumpEvents(events);  // the window's own start-up events
    events.clear();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 60;  // from the top of a 360-pixel window
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&k);
    ASSERT_TRUE((*window)->pumpEvents(events));

    std::vector<std::pair<Kind, std::string>> seen;
    for (const auto& ev : events) {
        if (ev.kind == Kind::TouchBegin) {
            EXPECT_EQ(ev.finger, 0);
            EXPECT_FLOAT_EQ(ev.position.x, 100);
            EXPECT_FLOAT_EQ(ev.position.y, 300);
        }
        if (ev.kind != Kind::Pointer) seen.emplace_back(ev.kind, ev.key);
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(std::pair{Kind::KeyDown, std::string("Mouse0")},
                                             std::pair{Kind::TouchBegin, std::string()},
                                             std::pair{Kind::KeyUp, std::string("Mouse0")},
                                             std::pair{Kind::TouchEnd, std::string()},
                                             std::pair{Kind::KeyDown, std::string("Escape")}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE((*window)->pumpEvents(events));
}

}  // namespace
