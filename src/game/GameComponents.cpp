/*
 * Hands the game's component types to the engine's registry as template arguments, in one
 * function.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "game/TrialBehaviours.h"
#include "game/manager/GameManager.h"
#include "game/map/GridInteraction.h"
#include "game/produce/ImgObjManager.h"
#include "game/produce/SeedModel.h"
#include "game/recall/BakedCornInteraction.h"
#include "game/recall/LevelControlExplore.h"
#include "game/recall/LevelControlFun.h"

// Has to run before a scene file that names one of these components is read. A new component for
// scene files needs its type added to one of the lists.
void RegisterGameComponents() {
    using namespace Game::Interaction;
    using namespace Game::Map;
    using Engine::ComponentTypes::Register;

    Register<Manager::GameManager, Manager::GameController, GameFactory, Memento>();
    Register<ObjectInteractionManager, GridInteraction, BakedCornInteraction>();
    Register<MapMaker, GridPoint, GridHightLightManager, PlantController>();
    Register<ImgObjManager, Const::SeedController>();
    Register<LevelControlExplore, LevelControlFun>();
    Register<GoHomeTest, Test::InputTest>();
}
