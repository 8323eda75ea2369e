/*
 * Draws two text panels, each behind its own settings and each mapping the screen to a height of
 * 300 itself, since either can be shown without the other. Both place their text with RowTop and
 * RenderValue, which put values flush right in rows of equal height. Ramp supplies the velocity
 * factor to the plot and to the speed rows, so the two agree.
 */
#include "game/client/components/debug_hud.h"

#include "base/color.h"
#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"

static constexpr float SCREEN_HEIGHT = 300.0f;
static constexpr float FONT_SIZE = 5.0f;

static float RowTop(int Row)
{
	// Row 0 is at 50 and row 2 at 62.
	constexpr float FIRST_ROW = 50.0f;
	constexpr float ROW_HEIGHT = 6.0f;
	return FIRST_ROW + ROW_HEIGHT * static_cast<float>(Row);
}

void CDebugHud::OnRender()
{
	RenderTuning();
	RenderNetCorrections();
}

float CDebugHud::Ramp(float Speed) const
{
	// Uses the tuning in effect, not the standard one, so the plot changes along with it.
	const CTuningParams &Tuning = m_pClient->m_Tuning;
	return VelocityRamp(Speed, Tuning.VelrampStart(), Tuning.VelrampRange(), Tuning.VelrampCurvature());
}

void CDebugHud::RenderValue(float Right, int Row, const char *pFormat, ...) const
{
	char aValue[64];
	va_list Args;
	va_start(Args, pFormat);
	str_format_list(aValue, sizeof(aValue), pFormat, Args);
	va_end(Args);
	TextRender()->TextRight(Right, RowTop(Row), FONT_SIZE, aValue);
}

void CDebugHud::RenderTuning() const
{
	constexpr float STANDARD_RIGHT = 25.0f;
	constexpr float CURRENT_RIGHT = 45.0f;
	constexpr float NAME_LEFT = 50.0f;
	constexpr vec4 CHANGED_COLOR = {1.0f, 0.25f, 0.25f, 1.0f};

	if(!g_Config.m_DbgTuning)
		return;
	Graphics()->MapScreenToHeight(SCREEN_HEIGHT);

	// A newly constructed object holds the standard values to compare with.
	const CTuningParams StandardTuning;
	for(int i = 0; i < CTuningParams::NUM_PARAMS; i++)
	{
		float Standard, Current;
		StandardTuning.Get(i, &Standard);
		m_pClient->m_Tuning.Get(i, &Current);
		TextRender()->SetColor(Current == Standard ? COLOR_WHITE : CHANGED_COLOR);
		RenderValue(STANDARD_RIGHT, i, "%.2f", Standard);
		RenderValue(CURRENT_RIGHT, i, "%.2f", Current);
		TextRender()->TextLeft(NAME_LEFT, RowTop(i), FONT_SIZE, CTuningParams::m_apNames[i]);
	}
	// The last row may have been red, and the colour would carry over to text drawn later.
	TextRender()->SetColor(COLOR_WHITE);
	RenderRampPlot();
}

// The speed that is left after the ramp, over the speed before it.
void CDebugHud::RenderRampPlot() const
{
	constexpr int NUM_SEGMENTS = 100;
	constexpr float SEGMENT_WIDTH = 2.0f;
	constexpr float MAX_SPEED = 3000.0f;
	constexpr float BASELINE = 298.0f;
	constexpr float SPEED_UNIT = 1000.0f;
	constexpr float UNIT_HEIGHT = 50.0f;

	IGraphics::CLineItem aLines[NUM_SEGMENTS];
	// This start is never seen at x = 0 or beyond: the first segment runs from x = -2 to 0.
	float PrevY = BASELINE - UNIT_HEIGHT;
	for(int i = 0; i < NUM_SEGMENTS; i++)
	{
		const float Speed = static_cast<float>(i) / NUM_SEGMENTS * MAX_SPEED;
		const float x = static_cast<float>(i) * SEGMENT_WIDTH;
		// Each 1000 units of remaining speed rise 50 above the baseline. For i = 50 the speed is
		// 1500 and x is 100; with a ramp of 1, y is 298 - 1.5 * 50 = 223.
		const float y = BASELINE - Ramp(Speed) * Speed / SPEED_UNIT * UNIT_HEIGHT;
		aLines[i] = {x - SEGMENT_WIDTH, PrevY, x, y};
		PrevY = y;
	}

	Graphics()->TextureSet(IGraphics::NO_TEXTURE);
	Graphics()->BlendNormal();
	Graphics()->LinesBegin();
	Graphics()->LinesDraw(aLines, NUM_SEGMENTS);
	Graphics()->LinesEnd();
}

void CDebugHud::RenderNetCorrections() const
{
	constexpr float LABELS_FROM_RIGHT = 100.0f;
	constexpr float VALUES_FROM_RIGHT = 10.0f;

	const CNetObj_Character *pCharacter = Snap().m_pLocalCharacter;
	// The character pointer is null when the snapshot has no local character, so this check has to
	// come before the velocity is read.
	if(!g_Config.m_Debug || g_Config.m_DbgGraphs || !pCharacter || !Snap().m_pLocalPrevCharacter)
		return;
	const float Width = Graphics()->MapScreenToHeight(SCREEN_HEIGHT);

	int NextRow = 0;
	// Draws the label and returns its row before moving on, so the value passed to RenderValue in
	// the same call lands beside it. Headings ignore the result and just use up a row.
	const auto Label = [&](const char *pLabel) {
		TextRender()->TextLeft(Width - LABELS_FROM_RIGHT, RowTop(NextRow), FONT_SIZE, pLabel);
		return NextRow++;
	};

	const float Right = Width - VALUES_FROM_RIGHT;
	// The velocity arrives as scaled integers per tick. Dividing by the scale and multiplying by
	// the ticks per second gives units per second, which is also what Ramp is given in the plot.
	const float Speed = length(vec2(pCharacter->m_VelX, pCharacter->m_VelY)) / NET_CORE_SCALE * SERVER_TICK_SPEED;
	RenderValue(Right, Label("velspeed:"), "%.0f", Speed);
	RenderValue(Right, Label("velspeed*ramp:"), "%.0f", Speed * Ramp(Speed));
	RenderValue(Right, Label("ramp:"), "%.2f", Ramp(Speed));
	Label("Pos");
	RenderValue(Right, Label("  x:"), "%d", pCharacter->m_X);
	RenderValue(Right, Label("  y:"), "%d", pCharacter->m_Y);
	Label("netobj corrections");
	RenderValue(Right, Label("  num:"), "%d", m_pClient->m_NetObjHandler.NumObjCorrections());
	RenderValue(Right, Label("  on:"), "%s", m_pClient->m_NetObjHandler.CorrectedObjOn());
}
