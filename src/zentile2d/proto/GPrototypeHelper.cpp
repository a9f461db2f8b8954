/*
 * Builds the lists of enumerations and classes from which
 * `GPrototypeFactory::initializePrototypes` fills its tables. Each call makes new vectors, but
 * their contents point to type descriptions and constant names that live elsewhere. The templates
 * take the types as arguments, so a new engine type needs its header above and its name in one of
 * the lists.
 */
#include "zentile2d/proto/GPrototypeHelper.h"

#include "zentile2d/animation/GFrameAnimation.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/components/renderable/GSliceSprite.h"
#include "zentile2d/components/renderable/GSpineComponent.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/components/renderable/particles/GParticleSystemComponent.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/context/GBlendMode.h"
#include "zentile2d/geom/GCurve.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/particles/GParticleSystem.h"
#include "zentile2d/particles/modules/GParticleEmitterModule.h"
#include "zentile2d/postprocess/GPostProcess.h"
#include "zentile2d/text/GTextureFont.h"
#include "zentile2d/textures/GTextureAtlas.h"
#include "zentile2d/tween/GTween.h"
#include "zentile2d/tween/interp/GCurveInterp.h"
#include "zentile2d/tween/interp/GFloatInterp.h"
#include "zentile2d/ui/element/GUIElement.h"
#include "zentile2d/ui/layout/GUIHorizontalLayout.h"
#include "zentile2d/ui/layout/GUIVerticalLayout.h"
#include "zentile2d/ui/skin/GUIFontSkin.h"
#include "zentile2d/ui/skin/GUIShapeSkin.h"
#include "zentile2d/ui/skin/GUISkinSheet.h"
#include "zentile2d/ui/skin/GUISpineSkin.h"
#include "zentile2d/ui/skin/GUITextureSkin.h"
#include "zentile2d/utils/GHAlignType.h"
#include "zentile2d/utils/GVAlignType.h"

namespace duzeva::zentile {

namespace {

// The default value `Enum()` serves to select the right `enumNames` overload; which constant it is
// doesn't matter.
template <class Enum>
GPrototypeEnum enumOf() {
    return {typeNameOf<Enum>(), enumNames(Enum())};
}

// The fold over the comma operator appends the classes from left to right, so the written order is
// the order of registration.
template <class... Classes>
void addClasses(std::vector<const Class*>& classes) {
    (classes.push_back(&classOf<Classes>()), ...);
}

} // namespace

// `GPrototypeProperty` looks up constants by the property's type name. An enumeration that is
// neither listed here nor registered elsewhere has no constants, so each text given for it is
// rejected, except "null" and parameter names.
std::vector<GPrototypeEnum> GPrototypeHelper::engineEnums() {
    return {enumOf<GBlendMode>(), enumOf<GHAlignType>(), enumOf<GVAlignType>(), enumOf<GUILayoutType>()};
}

// Base classes belong here as well as the classes that XML names: binding and writing look up each
// class level by its prototype name, and an unregistered level is an error.
std::vector<const Class*> GPrototypeHelper::engineClasses() {
    std::vector<const Class*> classes;
    addClasses<GTextureBase, GTexture, GTextureAtlas, GPostProcess>(classes);
    addClasses<GTweenSequence, GTweenStep, GFloatInterp, GCurveInterp, GCurve>(classes);
    addClasses<GNode, GComponent, GCameraController, GTexturedQuad, GSprite, GSliceSprite, GFrameAnimation>(classes);
    addClasses<GParticleSystemComponent, GParticleSystem, GParticleEmitter, GParticleEmitterModule>(classes);
    addClasses<GSpineComponent, GUI, GUIElement, GUILayout, GUIHorizontalLayout, GUIVerticalLayout>(classes);
    addClasses<GUISkin, GUITextureSkin, GUIFontSkin, GUIShapeSkin, GUISpineSkin, GUISkinSheet>(classes);
    addClasses<GFont, GTextureFont>(classes);
    return classes;
}

} // namespace duzeva::zentile
