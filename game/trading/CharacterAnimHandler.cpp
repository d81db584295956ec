/*
 * Picks one model for a bin's trader and forwards the animation calls to it. SetUp has to run
 * first, since without a chosen model the calls do nothing and GetState returns an empty string.
 */
#include "game/trading/CharacterAnimHandler.h"

#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/trading/CharacterAnim.h"
#include "game/trading/CharacterEntity.h"

void CharacterAnimHandler::OnCreate() {
    Gather();
}

void CharacterAnimHandler::Gather() {
    // A filled list is kept, so SetUp and OnCreate can both call this in either order without
    // adding models twice.
    if (!m_characters.empty()) return;
    for (CharacterAnim* c : GetComponentsInChildren<CharacterAnim>(true))
        m_characters.emplace_back(c);
}

void CharacterAnimHandler::SetUp(const CharacterEntity* characterEntity) {
    Gather();
    m_isPlayer = characterEntity && characterEntity->IsPlayer();
    std::vector<CharacterAnim*> matching;
    for (auto& c : m_characters) {
        if (!c) continue;
        // Hiding comes before the choice, so a model shown by an earlier SetUp does not stay
        // beside the new one.
        c->gameObject()->SetActive(false);
        if (c->m_isPlayer == m_isPlayer) matching.push_back(c.get());
    }
    m_character.reset();
    if (matching.empty()) return;
    m_character = matching[static_cast<size_t>(Random::Range(0, 1000000)) % matching.size()];
    m_character->gameObject()->SetActive(true);
}

bool CharacterAnimHandler::Play(const char* state) {
    if (!m_character) return false;
    // The random factor varies the animation from one play to the next.
    m_character->Play(state, Random::Value());
    return true;
}

void CharacterAnimHandler::FaceEndCamera() {
    transform()->SetLocalEulerAngles(m_isPlayer ? Vector3(0.0f) : Vector3(0.0f, 0.0f, 180.0f));
}

void CharacterAnimHandler::Walk() {
    Play("WALK");
}
void CharacterAnimHandler::Idle() {
    Play("IDLE");
}

void CharacterAnimHandler::Win() {
    if (Play("WIN")) FaceEndCamera();
}

void CharacterAnimHandler::Lose() {
    if (Play("LOSE")) FaceEndCamera();
}

void CharacterAnimHandler::Cancel() {
    if (Play("CANCEL")) FaceEndCamera();
}

std::string CharacterAnimHandler::GetState() const {
    return m_character ? m_character->GetState() : std::string();
}
