#include "Scenes/LoadingScene.h"

#include "Scenes/PersistentObjects.h"
#include "Scenes/StartSceneLoader.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteRenderer.h"

void BuildLoadingScene(tess::Scene& scene) {
    tess::Engine& engine = scene.GetEngine();
    EnsurePersistentObjects(scene);
    AddSceneCommons(scene);
    tess::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = {0, 0, -10};
    auto& camera = cam.AddComponent<tess::Camera>();
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = tess::Color::FromBytes(24, 14, 48);

    tess::Node& bg = scene.CreateNode("Background");
    bg.localPosition = {0, 0, 10};
    auto& bgSprite = bg.AddComponent<tess::SpriteRenderer>();
    bgSprite.sprite = engine.sprites().Get("background");

    tess::Node& title = scene.CreateNode("Title");
    title.localPosition = {0, 1.5f, 0};
    auto& titleSprite = title.AddComponent<tess::SpriteRenderer>();
    titleSprite.sprite = engine.sprites().Get("title");

    tess::Node& caption = scene.CreateNode("Caption");
    caption.localPosition = {0, -1.2f, 0};
    auto& text = caption.AddComponent<tess::TextMesh>();
    text.text = "Loading...";
    text.fontSize = 20;
    text.characterSize = 0.8f;

    scene.CreateNode("StartSceneLoader").AddComponent<StartSceneLoader>();
}
