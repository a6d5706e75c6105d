#pragma once
// The engine's own component types as content files name them. Each module registers its types
// in a file of its own here (builtin_<module>.cpp).
namespace platform {

class ComponentRegistry;

// RigidBody, BoxCollider, CircleCollider, PolygonCollider, EdgeCollider.
void RegisterPhysicsComponents(ComponentRegistry& registry);

// RectTransform, Canvas, Image, UiText, Button, Toggle, ScrollView, RowLayout, ColumnLayout.
void RegisterUiComponents(ComponentRegistry& registry);

// Camera, SpriteRenderer, PolygonRenderer, TextLabel, ParticleEffect, Trail.
void RegisterRenderComponents(ComponentRegistry& registry);

// Animator, AudioSource, VirtualCamera.
void RegisterMediaComponents(ComponentRegistry& registry);

// Every module's types.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace platform
