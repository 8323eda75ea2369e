// The bar over a playing demo. It always shows the position; its controls come with the menu.
#include "game/client/components/menus.h"

#include "base/math.h"
#include "game/client/race_time.h"
#include "game/tables/content.h"

// Must stay in ascending order, since StepDemoSpeed searches it by bisection.
static constexpr float SPEEDS[] = {0.05f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f, 2.0f, 4.0f, 8.0f};
static constexpr float GAP = 5.0f;

void CMenus::RenderDemoPlayer(CUIRect Screen)
{
	const IDemoPlayer::CInfo *pInfo = DemoPlayer()->BaseInfo();
	// Saturation keeps extreme tick numbers from overflowing, and the limits ensure 0 <= Current
	// <= Total. With ticks from 1000 to 4000 and the demo at 2500, Total is 3000 and Current 1500.
	const int Total = std::max(saturating_sub(pInfo->m_LastTick, pInfo->m_FirstTick), 0);
	const int Current = std::clamp(saturating_sub(pInfo->m_CurrentTick, pInfo->m_FirstTick), 0, Total);

	// Without the menu, 25 units less GAP on both sides leave just the 15 of the seek bar.
	CUIRect Bar = Screen.CutBottom(m_MenuActive ? 70.0f : 25.0f);
	Bar.CutLeft(50.0f);
	Bar.CutRight(450.0f);
	FillPage(Bar, CORNER_T);
	Bar = Bar.Inset(GAP);
	const CUIRect SeekBar = Bar.CutTop(15.0f);
	RenderSeekBar(SeekBar, Current, Total);

	// An empty demo has to be caught first. Its Current equals Total as well, so it would be
	// rewound in each frame.
	if(Total == 0)
		DemoPlayer()->Pause();
	else if(Current == Total)
		RewindDemo();
	if(Input()->KeyPresses(KEY_MOUSEWHEELUP))
		StepDemoSpeed(true);
	else if(Input()->KeyPresses(KEY_MOUSEWHEELDOWN))
		StepDemoSpeed(false);
	if(!m_MenuActive)
		return;

	// Runs after the bar was drawn, so a new position shows from the next frame on.
	DoSeeking(SeekBar);
	char aName[256];
	str_format(aName, sizeof(aName), Localize("Demofile: %s"), DemoPlayer()->GetDemoName());
	CutLabel(Bar.CutBottom(ROW_HEIGHT), aName, 10.0f);
	Bar.CutTop(GAP);
	RenderPlayerButtons(Bar);
}

void CMenus::RenderSeekBar(const CUIRect &Bar, int Current, int Total)
{
	constexpr float ROUNDING = 5.0f;
	Fill(Bar, Black(0.5f), CORNER_ALL, ROUNDING);
	CUIRect Played = Bar;
	// The played part is never narrower than its two rounded ends. Halfway through, a bar of 410
	// units gets 10 + 400 / 2 = 210. The divisor of at least 1 covers an empty demo.
	Played.w = mix(2 * ROUNDING, Bar.w, static_cast<float>(Current) / std::max(Total, 1));
	Fill(Played, White(0.5f), CORNER_ALL, ROUNDING);

	char aTime[64];
	str_format(aTime, sizeof(aTime), "%s / %s", CMinutesText(Current / SERVER_TICK_SPEED).m_aText,
		CMinutesText(Total / SERVER_TICK_SPEED).m_aText);
	Label(Bar, aTime, Bar.h / CUI::Scale() * 0.7f, ALIGN_CENTER);
}

void CMenus::DoSeeking(const CUIRect &Bar)
{
	constexpr float SMALLEST_SEEK = 0.01f;
	if(UI()->DoDragLogic(&m_LastSeek, UI()->MouseInside(Bar)))
		m_LastSeek = -1.0f;
	if(UI()->ActiveItem() != &m_LastSeek || Bar.w <= 0.0f)
		return;

	const float Fraction = (UI()->MouseX() - Bar.x) / Bar.w;
	// A seek is costly, so moves below a hundredth of the bar are ignored: after 0.50, 0.505 does
	// nothing and 0.52 seeks.
	if(Fraction <= 0.0f || Fraction >= 1.0f || std::abs(Fraction - m_LastSeek) < SMALLEST_SEEK)
		return;
	m_LastSeek = Fraction;
	m_pClient->OnReset();
	// Set just for the jump, so that the events passed over on the way are suppressed.
	m_pClient->m_SuppressEvents = true;
	DemoPlayer()->SetPos(Fraction);
	m_pClient->m_SuppressEvents = false;
}

void CMenus::RenderPlayerButtons(CUIRect Row)
{
	static CWidgetID s_PauseButton, s_StopButton, s_SlowerButton, s_FasterButton, s_CloseButton;
	const auto Button = [&](const void *pID, int Sprite) {
		const CUIRect Rect = Row.CutLeft(ROW_HEIGHT);
		Row.CutLeft(GAP);
		return DoButton_Sprite(pID, IMAGE_DEMOBUTTONS, Sprite, false, Rect, CORNER_ALL);
	};

	const IDemoPlayer::CInfo *pInfo = DemoPlayer()->BaseInfo();
	// Both states use one widget ID, as they are one button whose picture changes.
	if(pInfo->m_Paused)
	{
		if(Button(&s_PauseButton, SPRITE_DEMOBUTTON_PLAY))
			DemoPlayer()->Unpause();
	}
	else if(Button(&s_PauseButton, SPRITE_DEMOBUTTON_PAUSE))
		DemoPlayer()->Pause();
	if(Button(&s_StopButton, SPRITE_DEMOBUTTON_STOP))
		RewindDemo();
	if(Button(&s_SlowerButton, SPRITE_DEMOBUTTON_SLOWER))
		StepDemoSpeed(false);
	if(Button(&s_FasterButton, SPRITE_DEMOBUTTON_FASTER))
		StepDemoSpeed(true);

	const CUIRect Close = Row.CutRight(60.0f);
	char aSpeed[32];
	// Slow speeds need their decimals, as in x0.25; from 1 on the steps are whole, as in x2.
	str_format(aSpeed, sizeof(aSpeed), pInfo->m_Speed < 1.0f ? "x%.2f" : "x%.0f", pInfo->m_Speed);
	Row.CutLeft(2 * GAP);
	Label(Row, aSpeed, ROW_HEIGHT * 0.7f);
	if(DoButton_DemoPlayer(&s_CloseButton, Localize("Close"), false, Close))
		Client()->Disconnect();
}

// Used for the stop button and for the end of the demo, which therefore waits, paused, at its
// start instead of playing again.
void CMenus::RewindDemo()
{
	m_pClient->OnReset();
	DemoPlayer()->Pause();
	DemoPlayer()->SetPos(0.0f);
}

void CMenus::StepDemoSpeed(bool Faster)
{
	const float Speed = DemoPlayer()->BaseInfo()->m_Speed;
	// Finds the next step up or down even if the speed is not in the table: from 0.3, faster gives
	// 0.5 and slower 0.25. From 1.0, at index 5, they give index 6 and 4. At the ends the clamp
	// keeps the speed.
	const ptrdiff_t Step = Faster ? std::ranges::upper_bound(SPEEDS, Speed) - SPEEDS
								  : std::ranges::lower_bound(SPEEDS, Speed) - SPEEDS - 1;
	DemoPlayer()->SetSpeed(SPEEDS[std::clamp<ptrdiff_t>(Step, 0, std::ssize(SPEEDS) - 1)]);
}
