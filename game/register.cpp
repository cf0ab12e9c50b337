#include "game/register.h"

#include "game/frontend/arrow_effect.h"
#include "game/frontend/auto_scroll_vertical.h"
#include "game/frontend/bg_sound_controller.h"
#include "game/frontend/blink_effect.h"
#include "game/frontend/button_effect.h"
#include "game/frontend/car_selection.h"
#include "game/frontend/character_selection.h"
#include "game/frontend/down_arrow_effect.h"
#include "game/frontend/left_arrow_effect.h"
#include "game/frontend/level_jump.h"
#include "game/frontend/levels_effects.h"
#include "game/frontend/loading_end.h"
#include "game/frontend/main_menu_effects.h"
#include "game/frontend/mode_selection.h"
#include "game/frontend/scale_btn_effect.h"
#include "game/frontend/scale_icons.h"
#include "game/frontend/slide_effect.h"
#include "game/level/blood_img_transprency.h"
#include "game/level/book_reading_script.h"
#include "game/level/collision_detector.h"
#include "game/level/environ_check.h"
#include "game/level/failure_triggers.h"
#include "game/level/fire_effect.h"
#include "game/level/game_win_script.h"
#include "game/level/player_health_controller.h"
#include "game/level/script_variables.h"
#include "game/level/time_handler.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/bob_markers.h"
#include "game/missions/school/cycle_pick.h"
#include "game/missions/school/door_open.h"
#include "game/missions/school/door_out.h"
#include "game/missions/school/doors_switch.h"
#include "game/missions/school/escape_point.h"
#include "game/missions/school/hint_helpers.h"
#include "game/missions/school/med_script.h"
#include "game/missions/school/mobile_pick.h"
#include "game/missions/school/particles_collision.h"
#include "game/missions/school/pick_bag.h"
#include "game/missions/school/pick_key.h"
#include "game/missions/school/security_laser.h"
#include "game/missions/school/spin_markers.h"
#include "game/missions/school/st_puzzle_display.h"
#include "game/missions/school/st_puzzle_tile.h"
#include "game/missions/school/view_effects.h"
#include "game/missions/school/water_hose_effect.h"
#include "game/missions/vehicle/containers.h"
#include "game/missions/vehicle/delivery_point.h"
#include "game/missions/vehicle/digging.h"
#include "game/missions/vehicle/slabs.h"
#include "game/missions/vehicle/vehicle_helpers.h"
#include "game/services/game_analytics_script.h"
#include "game/station/station.h"

// Throwing and chases of the school missions.
#include "game/missions/school/active_characters.h"
#include "game/missions/school/active_chs.h"
#include "game/missions/school/animator_state_x_checker.h"
#include "game/missions/school/count_chor.h"
#include "game/missions/school/disable_ragdoll.h"
#include "game/missions/school/enemy_controller.h"
#include "game/missions/school/projectile_collide.h"
#include "game/missions/school/snow_ball_conroller.h"
#include "game/missions/school/throw_snowball.h"

// The witch and the dragons.
#include "game/modes/witch/bone_hit.h"
#include "game/modes/witch/characters.h"
#include "game/modes/witch/dragons.h"
#include "game/modes/witch/followers.h"
#include "game/modes/witch/magic_ball.h"

// Cross-promotion icons.
#include "game/services/server_icon_ad.h"
#include "game/services/ts_icon_ads.h"

// The lap race and the pony runner.
#include "game/modes/race/race_types.h"

namespace firebell {

void registerGameTypes(engine::Registry& registry) {
    registry.add<GameAnalyticsScript>();
    registry.add<scriptVariables>();
    registry.add<trackGameObjects>();
    registry.add<collisionDetector>();
    registry.add<gameWinScript>();
    registry.add<fireEffect>();
    registry.add<BookReadingScript>();
    registry.add<PlayerHealthController>();
    registry.add<bloodImgTransprency>();
    registry.add<environCheck>();
    registry.add<TimeHandler>();
    registry.add<terrainGameOver>();
    registry.add<waterGameOver>();
    registry.add<GameOver>();
    registry.add<doorOpen>();
    // Building entry and objective pickups.
    registry.add<doorsSwitch>();
    registry.add<doorOut>();
    registry.add<securityLaser>();
    registry.add<pickKey>();
    registry.add<pickBag>();
    registry.add<mobilePick>();
    registry.add<cyclePick>();
    registry.add<medScript>();
    registry.add<escapePoint>();
    registry.add<particlesCollision>();
    registry.add<waterHoseEffect>();
    registry.add<ArrowEffect>();
    registry.add<AutoScrollVertical>();
    registry.add<BgSoundController>();
    registry.add<BlinkEffect>();
    registry.add<ButtonEffect>();
    registry.add<carSelection>();
    registry.add<characterSelection>();
    registry.add<DownArrowEffect>();
    registry.add<LeftArrowEffect>();
    registry.add<LevelJump>();
    registry.add<LevelsEffects>();
    registry.add<loadingEnd>();
    registry.add<MainMenuEffects>();
    registry.add<modeSelection>();
    registry.add<ScaleBtnEffect>();
    registry.add<ScaleIcons>();
    registry.add<SlideEffect>();
    // Guidance markers, small effects and the sliding puzzle.
    registry.add<arrowPointLeft>();
    registry.add<arrowPointRight>();
    registry.add<arroweffect2>();
    registry.add<pointArrow>();
    registry.add<scaleArrow>();
    registry.add<LoopRotate>();
    registry.add<rotateStop>();
    registry.add<RotateScript>();
    registry.add<billboardBar>();
    registry.add<repeattex>();
    registry.add<Respawner>();
    registry.add<showCollider>();
    registry.add<myAnim>();
    registry.add<Fog>();
    registry.add<BakeAllProbes>();
    registry.add<ArrowLookAt>();
    registry.add<changeCam>();
    registry.add<ST_PuzzleDisplay>();
    registry.add<ST_PuzzleTile>();
    // Truck, crane, loading and digging missions (the button-arrow hint is showCollider above).
    registry.add<pickContainers>();
    registry.add<dropContainer>();
    registry.add<liftContainer>();
    registry.add<deliveryPoint>();
    registry.add<liftSlab>();
    registry.add<loadSlabs>();
    registry.add<diggingProcess>();
    registry.add<repositionVehicle>();
    registry.add<pickTrain>();
    registry.add<showTrain>();
    registry.add<rotTyres>();
    registry.add<showDest>();
    registry.add<tagScrript>();
    registry.add<hurdleDectecter>();

    // Throwing and chases of the school missions.
    registry.add<throw_snowball>();
    registry.add<SnowBallConroller>();
    registry.add<projectileCollide>();
    registry.add<enemyController>();
    registry.add<activeChs>();
    registry.add<activeCharacters>();
    registry.add<CountChor>();
    registry.add<DisableRagdoll>();
    registry.add<animatorStateXChecker>();

    // The witch and the dragons.
    registry.add<checkPlayer>();
    registry.add<checkGround>();
    registry.add<boneHit>();
    registry.add<destroyMagicBall>();
    registry.add<magicDamage>();
    registry.add<dragonFire>();
    registry.add<dragonFlame>();
    registry.add<dragonHit>();
    registry.add<hideDeadDragons>();
    registry.add<dragonBar>();
    registry.add<spawnNextEnemy>();
    registry.add<followPlayer>();
    registry.add<followPlayer2>();
    registry.add<enemyFall>();

    // The train station.
    registerStationTypes(registry);

    // Cross-promotion icons.
    registry.add<ServerIconAD>();
    registry.add<TSIconAds>();

    // The lap race and the pony runner.
    registerRaceTypes(registry);
}

}  // namespace firebell
