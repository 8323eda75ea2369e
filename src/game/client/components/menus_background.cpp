/*
 * Draws the backdrop of the main menu, and the loading screen on top of it. RenderBackground works
 * in units of its own, 300 to the window's height, and maps the screen back to the UI at the end
 * so that its callers can go on with widgets. RenderLoading does a whole frame by itself, from the
 * colours to the buffer swap.
 */
#include "game/client/components/menus.h"

#include "base/clock.h"
#include "base/math.h"

static constexpr float BACKGROUND_HEIGHT = 300.0f;

// A chessboard that drifts down and to the left, and is back where it was after two squares.
static void DrawChecker(CRenderTools *pRenderTools, float Width, float Time)
{
	constexpr float SQUARE = 15.0f;
	constexpr float SQUARES_PER_SECOND = 0.15f;
	// Runs from 0 to 2 in about 13.3 seconds. By then the board has moved two squares down and
	// four to the left, where the pattern is the same, so the jump back to 0 does not show.
	const float Offset = std::fmod(Time * SQUARES_PER_SECOND, 2.0f);

	pRenderTools->BeginSolid({0.0f, 0.0f, 0.0f, 0.045f});
	// Offset pushes the rows down by up to two squares, so two extra rows start above the screen.
	for(int Row = -2; Row * SQUARE < BACKGROUND_HEIGHT; Row++)
	{
		for(int Column = -2; (Column - Offset) * 2 * SQUARE < Width; Column++)
		{
			// Odd rows are shifted by one square. This holds for negative rows too, as -1 & 1 is
			// 1.
			const float x = ((Column - Offset) * 2 + (Row & 1)) * SQUARE;
			pRenderTools->Graphics()->DrawQuadTL(x, (Row + Offset) * SQUARE, SQUARE, SQUARE);
		}
	}
	pRenderTools->Graphics()->QuadsEnd();
}

void CMenus::RenderBackground()
{
	if(m_TextureBlob == IGraphics::NO_TEXTURE)
		m_TextureBlob = Graphics()->LoadTexture("blob.png", IStorage::TYPE_ALL, CImageInfo::FORMAT_AUTO, 0);

	const float Width = Graphics()->MapScreenToHeight(BACKGROUND_HEIGHT);
	Graphics()->BlendNormal();
	RenderTools()->BeginSolid(with_alpha(ms_GuiColor, 1.0f));
	Graphics()->DrawQuadTL(0.0f, 0.0f, Width, BACKGROUND_HEIGHT);
	Graphics()->QuadsEnd();

	DrawChecker(RenderTools(), Width, Client()->m_LocalTime);

	constexpr float OVERHANG = 100.0f;
	Graphics()->TextureSet(m_TextureBlob);
	Graphics()->QuadsBegin();
	RenderTools()->SetColor(Black(0.5f));
	// Stretched 100 units past each edge, so the rim of the image stays off the screen.
	Graphics()->DrawQuadTL(-OVERHANG, -OVERHANG, Width + 2 * OVERHANG, BACKGROUND_HEIGHT + 2 * OVERHANG);
	Graphics()->QuadsEnd();
	UI()->MapScreen();
}

void CMenus::RenderLoading()
{
	// Each frame may wait for the display, which must not hold up the loading.
	constexpr int64_t FRAME_TIME = time_freq() / 60;
	// Counted before the early return, so calls that draw nothing still advance the bar. The first
	// call gives 0, and 50 of 200 gives 0.25.
	const float Progress = static_cast<float>(m_LoadCurrent++) / m_LoadTotal;
	if(time_get() - m_LastLoadingFrame < FRAME_TIME)
		return;
	m_LastLoadingFrame = time_get();

	UpdateColors();
	RenderBackground();

	const CUIRect &Screen = UI()->Screen();
	const CUIRect Box = {Screen.w / 2 - 350.0f, Screen.h / 2 - 100.0f, 700.0f, 200.0f};
	RenderTools()->BeginSolid(Black(0.5f));
	RenderTools()->DrawRoundRect(Box.x, Box.y, Box.w, Box.h, 40.0f);
	RenderTools()->SetColor(White(0.75f));
	constexpr float BAR_MARGIN = 40.0f;
	constexpr float BAR_ROUNDING = 5.0f;
	// Half the progress makes a bar 310 wide, and all of it 620. The minimum of 10 leaves room for
	// the rounding at both ends.
	const float BarWidth = std::max(Progress * (Box.w - 2 * BAR_MARGIN), 2 * BAR_ROUNDING);
	RenderTools()->DrawRoundRect(Box.x + BAR_MARGIN, Box.y + 125.0f, BarWidth, 25.0f, BAR_ROUNDING);
	Graphics()->QuadsEnd();

	UI()->DoLabel({Box.x, Box.y + 20.0f, Box.w, Box.h}, Localize("Loading"), 48.0f, ALIGN_CENTER);
	Graphics()->Swap();
}
