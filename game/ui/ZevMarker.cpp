/*
 * OnStart turns off the marker's mesh and sprite renderers, where present, and leaves the object
 * active.
 */
#include "game/ui/ZevMarker.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

void ZevMarker::OnStart() {
    if (MeshRenderer* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
}
