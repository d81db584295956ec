/*
 * Runs a page around one switch, the canvas group's blocks-raycasts flag. Enable flips it, aims
 * the sliding parts and tells the UIHandler; OnFrame then reads it and moves the fade toward 1 or
 * 0, switching the object off only when the fade-out is nearly over. Button taps and the back key
 * get through only from CLICKABLE_FADE upward, so both wait for OnFrame to advance the fade. SetUp
 * has to find the canvas group first: without one a page never counts as enabled.
 */
#include "game/ui/UIPage.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/ZevAudioManager.h"
#include "game/services/ZevSoundManager.h"
#include "game/ui/RadiusRaycaster.h"
#include "game/ui/ReadyGate.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIMovHelper.h"

void UIPage::OnCreate() {
    PreSet::OnCreate();
    m_fTransitionFactor = 0.0f;
    if (m_canvasGroup) m_canvasGroup->alpha = 0.0f;
    Enable(false);
    // Enable(false) leaves the object active so that a fade-out can play; a new page has nothing
    // to fade and is switched off at once.
    Show(false);
    UpdateButtonOnClickedListenter(false);
    if (m_dontUseRaycaster) DisableRaycaster();
}

// With editor false only empty references and lists are filled, so what is already set stays; with
// editor true each one is looked up again and replaced.
void UIPage::SetUp(bool editor) {
    PreSet::SetUp(editor);
    if (!m_canvasGroup || editor) m_canvasGroup = GetComponent<CanvasGroup>();
    if (!m_canvas || editor) m_canvas = GetComponent<Canvas>();
    if (!m_darkBG || editor) {
        m_darkBG.reset();
        for (size_t i = 0; i < gameObject()->ChildCount(); ++i) {
            SceneObject* child = gameObject()->Child(i);
            if (child->name() == "DarkPanel") {
                m_darkBG = child->GetComponent<Image>();
                break;
            }
        }
    }
    if (m_moveUIs.empty() || editor) {
        m_moveUIs.clear();
        for (UIMovHelper* m : GetComponentsInChildren<UIMovHelper>(false))
            m_moveUIs.emplace_back(m);
    }
    if (!m_raycaster || editor) m_raycaster = GetComponent<RadiusRaycaster>();
    if (m_buttons.empty() || editor) CollectButtons();
}

void UIPage::OnValidate() {
    if (!m_validate) return;
    m_validate = false;
    SetUp(true);
}

void UIPage::CollectButtons() {
    m_buttons.clear();
    for (Button* b : GetComponentsInChildren<Button>(true)) m_buttons.emplace_back(b);
}

void UIPage::OnFrame() {
    // The fade keeps real-time pace at any time scale; with time stopped (a popup that pauses
    // the game) it runs on unscaled time, or the page would stay see-through and never answer.
    const bool stopped = Time::timeScale() <= 0.0f;
    const float dt = stopped ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The scaled dt shrinks with the time scale, so the smoothing time has to shrink with it: at
    // scale 0.5, 0.15 s becomes 0.075 s against half the dt, and the fade moves as far per frame
    // as at scale 1.
    const float smooth = m_fSmoothDampTime * (stopped ? 1.0f : Time::timeScale());
    if (IsEnabled()) {
        m_fTransitionFactor = Mathf::SmoothDamp(m_fTransitionFactor, 1.0f, m_fVelocity, smooth, dt);
        if (m_fTransitionFactor >= CLICKABLE_FADE && !m_dontUseRaycaster && Input::GetBackKeyDown())
            OnBackButtonDown();
    } else {
        m_fTransitionFactor = Mathf::SmoothDamp(m_fTransitionFactor, 0.0f, m_fVelocity, smooth, dt);
        // The smoothing only creeps toward 0, so a small threshold ends the fade-out.
        if (m_fTransitionFactor < 0.01f) Show(false);
    }
    if (m_canvasGroup) m_canvasGroup->alpha = m_fTransitionFactor;
    // Also stamped early in a fade-out, while the factor is still 0.9 or more.
    if (m_fTransitionFactor >= CLICKABLE_FADE) m_upFrame = Time::frameCount();
    for (const Ref<UIMovHelper>& m : m_moveUIs)
        if (m) m->OnUpdate();
    // Scaled time, unlike the fade: the timer stands still while the game is stopped.
    m_timer += Time::deltaTime();
}

void UIPage::Enable(bool bEnable) {
    // Enabling a page that is already up is no opening and must not whoosh again: the stack
    // re-enables the page under a closing popup, and going to the current page turns it off and
    // on within one frame.
    const bool up = IsEnabled() || Time::frameCount() - m_upFrame <= 1;
    // Settled before the flag changes below, since IsEnabled reads that flag. With m_upFrame at
    // 100, enabling in frame 101 is silent; in frame 102 a disabled page counts as opening.
    const bool opening = bEnable && !up;
    if (m_canvasGroup) m_canvasGroup->SetBlocksRaycasts(bEnable);
    if (bEnable) {
        gameObject()->SetActive(true);
        m_timer = 0.0f;
    }
    for (const Ref<UIMovHelper>& m : m_moveUIs) {
        if (!m) continue;
        m->m_bHide = !bEnable;
        // Starts the part at its hidden position so that it slides in; when disabling, it slides
        // out from wherever it is.
        if (bEnable) m->ResetMe();
    }
    if (bEnable) {
        UpdateSortingOrder();
        if (opening) Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::PAGE_SOUND);
        if (UIHandler* h = UIHandler::I()) h->OnMenuEnable(this);
    } else if (UIHandler* h = UIHandler::I()) {
        h->OnMenuDisable(this);
    }
}

bool UIPage::IsModalUI() const {
    return !m_dontUseRaycaster && m_darkBG && m_darkBG->raycastTarget;
}

void UIPage::OnButtonClicked(Button& button) {
    Debug::Log(button.gameObject()->name());
    ZevSoundManager::Click();
    UIHandler::ButtonClicked();
}

void UIPage::OnMessageReceiver(MB, const std::string&) {}

void UIPage::OnBackButtonDown() {
    UIHandler::ButtonClicked();
}

void UIPage::Show(bool bShow) {
    gameObject()->SetActive(bShow);
}

bool UIPage::IsEnabled() const {
    return m_canvasGroup && m_canvasGroup->blocksRaycasts();
}

void UIPage::SetSortingOrder(int order) {
    if (m_canvas) m_canvas->SetSortingOrder(order);
}

int UIPage::GetSortingOrder() const {
    return m_canvas ? m_canvas->sortingOrder() : 0;
}

void UIPage::UpdateSortingOrder() {
    if (!m_canvas || m_dontChangeOrder || m_canvas->sortingOrder() == 32767) return;
    UIHandler* h = UIHandler::I();
    if (!h) return;
    m_canvas->SetSortingOrder(h->NextSortingOrder());
}

void UIPage::EnableRaycaster() {
    if (!m_dontUseRaycaster && m_raycaster) m_raycaster->SetEnabled(true);
}

void UIPage::DisableRaycaster() {
    if (m_raycaster) m_raycaster->SetEnabled(false);
}

void UIPage::UpdateButtonOnClickedListenter(bool reset) {
    if (reset || m_buttons.empty()) CollectButtons();
    for (const Ref<Button>& b : m_buttons) AddButtonListener(b.get());
}

void UIPage::AddButtonListener(Button* b) {
    if (!b) return;
    // Clearing first keeps a button that is wired twice from reporting one tap twice. It also
    // drops listeners added elsewhere, so those must be added after this call.
    b->onClick.RemoveAllListeners();
    // The conditions are tested at each tap, not at wiring time, and ReadyGate is asked only once
    // the page takes clicks.
    b->onClick.AddListener([page = Ref<UIPage>(this), button = Ref<Button>(b)] {
        // A gated button that cannot act now only says why: the page never hears of the tap.
        if (page && button && page->TakesClicks() && !ReadyGate::Refused(*button))
            page->OnButtonClicked(*button);
    });
}

// A three-way result, highest order first: 5 against 3 gives -1. It is no less-than test, as -1
// and 1 both convert to true.
int UIPage::SortingOrderSort(const UIPage* m1, const UIPage* m2) {
    if (m1 == m2) return 0;
    const int o1 = m1->GetSortingOrder(), o2 = m2->GetSortingOrder();
    if (o1 > o2) return -1;
    if (o1 < o2) return 1;
    return 0;
}

bool UIPage::IsName(const Button& b, const std::string& bname) const {
    return b.gameObject()->name() == bname;
}
