/*
 * Registers the engine's own component classes with ComponentTypes in one call, as
 * RegisterLanguageComponents does for the language components.
 */
#include "engine/EngineComponents.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {

// The lists are kept by hand: a new engine component needs its header above and its name in one of
// them. The grouping follows the folders of the headers and has no other meaning here.
void RegisterEngineComponents() {
    ComponentTypes::Register<Animator, AudioSource>();
    // SortingGroup, SkinnedMeshRenderer and the three colliders have no include of their own name;
    // they come in with the headers listed above, as do CanvasScaler and GraphicRayCaster below.
    ComponentTypes::Register<Camera, Light, SortingGroup, SpriteRenderer, MeshRenderer, SkinnedMeshRenderer,
                             ParticleRenderer, BoxCollider, CircleCollider, PolygonCollider>();
    ComponentTypes::Register<Canvas, CanvasScaler, CanvasGroup, GraphicRayCaster, ClipMask, EventSystem,
                             EventTrigger>();
    ComponentTypes::Register<Image, UIImage, RawImage, Text, RichText>();
    ComponentTypes::Register<Button, Slider, InputField, ScrollRect, Toggle, ToggleGroup, Dropdown>();
    ComponentTypes::Register<HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter,
                             LayoutElement>();
}

}  // namespace Engine
