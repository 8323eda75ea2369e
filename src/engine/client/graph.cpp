/*
 * Draws the latest samples of a value as a coloured line over a dark panel. Add writes into a ring
 * buffer, overwriting the oldest sample, and Render reads it without changing it. The vertical
 * range comes from Init or is fitted to the samples by ScaleMax and then ScaleMin.
 */
#include "engine/client/graph.h"

#include "base/str.h"
#include "engine/graphics.h"

#include <algorithm>

static constexpr float ALPHA = 0.75f;
static constexpr float TEXT_SIZE = 16.0f;
static constexpr float CHARACTER_WIDTH = TEXT_SIZE / 2;
static constexpr float TEXT_MARGIN = 2.0f;

void CGraph::Init(float Min, float Max)
{
	m_Min = Min;
	m_Max = Max;
	m_Index = 0;
}

void CGraph::ScaleMax()
{
	// Starting at zero means that the upper bound is never negative, even if all samples are.
	m_Max = 0.0f;
	for(const CSample &Sample : m_aSamples)
		m_Max = std::max(m_Max, Sample.m_Value);
}

void CGraph::ScaleMin()
{
	// Starts from the upper bound, so ScaleMax has to run first.
	m_Min = m_Max;
	for(const CSample &Sample : m_aSamples)
		m_Min = std::min(m_Min, Sample.m_Value);
}

void CGraph::Add(float Value, float r, float g, float b)
{
	// Advances before writing, so m_Index is the place of the newest sample.
	m_Index = (m_Index + 1) % MAX_VALUES;
	m_aSamples[m_Index] = {Value, r, g, b};
}

static void RenderBound(IGraphics *pGraphics, float Right, float y, float Value)
{
	char aText[32];
	str_format(aText, sizeof(aText), "%.2f", Value);
	// Right-aligned with one character to spare: "12.50" starts 6 * 8 = 48 units left of the edge.
	const float x = Right - CHARACTER_WIDTH * (str_length(aText) + 1);
	pGraphics->QuadsText(x, y, TEXT_SIZE, 1.0f, 1.0f, 1.0f, 1.0f, aText);
}

void CGraph::Render(IGraphics *pGraphics, int Font, float x, float y, float w, float h, const char *pDescription) const
{
	pGraphics->TextureSet(IGraphics::NO_TEXTURE);
	pGraphics->QuadsBegin();
	pGraphics->SetColor(0.0f, 0.0f, 0.0f, ALPHA);
	pGraphics->DrawQuadTL(x, y, w, h);
	pGraphics->QuadsEnd();

	pGraphics->LinesBegin();
	pGraphics->SetColor(0.95f, 0.95f, 0.95f, 1.0f);
	pGraphics->DrawLine(x, y + h / 2, x + w, y + h / 2);
	pGraphics->SetColor(0.5f, 0.5f, 0.5f, ALPHA);
	pGraphics->DrawLine(x, y + h / 4, x + w, y + h / 4);
	pGraphics->DrawLine(x, y + h * 3 / 4, x + w, y + h * 3 / 4);
	RenderSamples(pGraphics, x, y, w, h);
	pGraphics->LinesEnd();

	// The panel and lines are untextured, so the font is selected only now, for all three texts.
	pGraphics->TextureSet(Font);
	pGraphics->QuadsText(x + TEXT_MARGIN, y + h - TEXT_SIZE, TEXT_SIZE, 1.0f, 1.0f, 1.0f, 1.0f, pDescription);
	RenderBound(pGraphics, x + w, y + TEXT_MARGIN, m_Max);
	RenderBound(pGraphics, x + w, y + h - TEXT_SIZE, m_Min);
}

// The run deliberately begins with the newest sample, and then goes from the oldest to the second newest.
void CGraph::RenderSamples(IGraphics *pGraphics, float x, float y, float w, float h) const
{
	// Equal bounds would divide by zero; a scale of zero puts every sample on the bottom edge
	// instead.
	const float Scale = m_Max != m_Min ? h / (m_Max - m_Min) : 0.0f;
	const auto PointX = [&](int Step) { return x + Step * w / MAX_VALUES; };
	const auto PointY = [&](const CSample &Sample) { return y + h - (Sample.m_Value - m_Min) * Scale; };

	for(int i = 1; i < MAX_VALUES; i++)
	{
		const CSample &From = m_aSamples[(m_Index + i - 1) % MAX_VALUES];
		const CSample &To = m_aSamples[(m_Index + i) % MAX_VALUES];
		// One colour for each end of the segment.
		const IGraphics::CColorVertex aColors[] = {
			{0, From.m_R, From.m_G, From.m_B, ALPHA}, {1, To.m_R, To.m_G, To.m_B, ALPHA}};
		pGraphics->SetColorVertex(aColors, 2);
		pGraphics->DrawLine(PointX(i - 1), PointY(From), PointX(i), PointY(To));
	}
}
