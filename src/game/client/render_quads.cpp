/*
 * Draws a map's quads and evaluates the envelopes that animate them. RenderQuads gets each quad's
 * tint from the caller's callback, decides from it which pass the quad belongs to, and has
 * DrawMapQuad turn, shift and colour the four corners. RenderEvalEnvelope looks for the two points
 * around a moment and blends their values by the first one's curve. Stored values are fixed point
 * and become floats on the way.
 */
#include "game/client/render_tools.h"

static constexpr float MILLISECONDS_PER_SECOND = 1000.0f;
static constexpr float INVISIBLE_ALPHA = 0.01f;

// Turns the progress from one point to the next, 0 to 1, into the weight of the second one.
// Halfway, slow gives 0.125, fast 0.875 and smooth 0.5. A step keeps the first point's value
// throughout, and an unknown type counts as linear.
static float ShapeByCurve(int CurveType, float a)
{
	switch(CurveType)
	{
	case CURVETYPE_STEP: return 0.0f;
	case CURVETYPE_SLOW: return a * a * a;
	case CURVETYPE_FAST: return 1 - (1 - a) * (1 - a) * (1 - a);
	case CURVETYPE_SMOOTH: return 3 * a * a - 2 * a * a * a;
	default: return a;
	}
}

static void BlendPoints(const CEnvPoint &From, const CEnvPoint &To, int Channels, float Milliseconds, float *pResult)
{
	const auto Start = static_cast<float>(From.m_Time);
	const float Duration = static_cast<float>(To.m_Time) - Start;
	// Points that share a time, or run backwards, would divide by zero or less; they yield the
	// first point's values.
	const float Amount = Duration > 0.0f ? ShapeByCurve(From.m_CurveType, (Milliseconds - Start) / Duration) : 0.0f;
	for(int c = 0; c < Channels; c++)
		pResult[c] = mix(FromFixed(From.m_aValues[c]), FromFixed(To.m_aValues[c]), Amount);
}

void CRenderTools::RenderEvalEnvelope(std::span<const CEnvPoint> Points, int Channels, float Time, float *pResult)
{
	const CEnvPoint Last = Points.empty() ? CEnvPoint() : Points.back();
	// A last time of 0 would make the period 0, for which fmod gives no number. Such an envelope
	// just holds its last point's values.
	if(Last.m_Time != 0)
	{
		const float Period = static_cast<float>(Last.m_Time) / MILLISECONDS_PER_SECOND;
		// With the last point at 2000 ms, a Time of 5 seconds gives 1000.
		const float Now = std::fmod(Time, Period) * MILLISECONDS_PER_SECOND;
		for(size_t i = 1; i < Points.size(); i++)
		{
			if(static_cast<float>(Points[i - 1].m_Time) <= Now && Now <= static_cast<float>(Points[i].m_Time))
			{
				BlendPoints(Points[i - 1], Points[i], Channels, Now, pResult);
				return;
			}
		}
	}
	// Also reached when no pair encloses the moment, as with a negative time or one before the
	// first point.
	for(int c = 0; c < CEnvPoint::MAX_CHANNELS; c++)
		pResult[c] = FromFixed(Last.m_aValues[c]);
}

// Rotates in fixed point, as the corners are stored.
static CPoint Rotated(CPoint Point, CPoint Pivot, float Cos, float Sin)
{
	const vec2 Center(Pivot.x, Pivot.y);
	// Corners of a map can lie so far apart that a plain int subtraction would overflow.
	const vec2 Arm(saturating_sub(Point.x, Pivot.x), saturating_sub(Point.y, Pivot.y));
	return {
		truncate_to_int(Cos * Arm.x - Sin * Arm.y + Center.x), truncate_to_int(Sin * Arm.x + Cos * Arm.y + Center.y)};
}

static IGraphics::CFreeformItem Freeform(const vec2 (&aCorners)[CQuad::NUM_CORNERS])
{
	return {aCorners[0].x, aCorners[0].y, aCorners[1].x, aCorners[1].y, aCorners[2].x, aCorners[2].y, aCorners[3].x,
		aCorners[3].y};
}

// Motion is a position envelope's value: an offset in x and y, and degrees in z.
static void DrawMapQuad(IGraphics *pGraphics, const CQuad &Quad, const vec4 &Tint, const vec4 &Motion)
{
	const float Cos = std::cos(Motion.z * RADIANS_PER_DEGREE);
	const float Sin = std::sin(Motion.z * RADIANS_PER_DEGREE);
	IGraphics::CColorVertex aColors[CQuad::NUM_CORNERS];
	vec2 aTexCoords[CQuad::NUM_CORNERS];
	vec2 aCorners[CQuad::NUM_CORNERS];
	for(int i = 0; i < CQuad::NUM_CORNERS; i++)
	{
		const vec4 Color = Quad.m_aColors[i].ToVec4() * Tint;
		aColors[i] = {i, Color.r, Color.g, Color.b, Color.a};
		aTexCoords[i] = Quad.m_aTexCoords[i].ToVec2();
		const CPoint Point = Quad.m_aPoints[i];
		// Without a rotation the corner skips the trip through floats and truncation, and keeps
		// its exact stored position.
		const CPoint Turned = Motion.z != 0.0f ? Rotated(Point, Quad.m_aPoints[CQuad::PIVOT], Cos, Sin) : Point;
		aCorners[i] = Turned.ToVec2() + vec2(Motion.x, Motion.y);
	}

	const IGraphics::CFreeformItem Uv = Freeform(aTexCoords);
	pGraphics->QuadsSetSubsetFree(Uv.m_X0, Uv.m_Y0, Uv.m_X1, Uv.m_Y1, Uv.m_X2, Uv.m_Y2, Uv.m_X3, Uv.m_Y3);
	pGraphics->SetColorVertex(aColors, CQuad::NUM_CORNERS);
	const IGraphics::CFreeformItem Item = Freeform(aCorners);
	pGraphics->QuadsDrawFreeform(&Item, 1);
}

void CRenderTools::RenderQuads(std::span<const CQuad> Quads, int RenderFlags, FEnvelopeEval pfnEval, void *pUser)
{
	const auto Evaluate = [&](int Envelope, int Offset, const vec4 &Without) {
		// A negative index means that the quad has no such envelope, so it gets the neutral value:
		// a white tint or no motion.
		if(Envelope < 0)
			return Without;
		// Channels that the callback leaves alone keep their neutral values.
		float aValues[CEnvPoint::MAX_CHANNELS] = {Without.x, Without.y, Without.z, Without.w};
		pfnEval(static_cast<float>(Offset) / MILLISECONDS_PER_SECOND, Envelope, aValues, pUser);
		return vec4(aValues[0], aValues[1], aValues[2], aValues[3]);
	};
	const auto IsInvisible = [](const CColor &Color) { return Color.ToVec4().a < INVISIBLE_ALPHA; };

	m_pGraphics->QuadsBegin();
	for(const CQuad &Quad : Quads)
	{
		// An oddity: it is the invisible quads that count as opaque, and the alpha test that hides them. So one that
		// is fading out must get no alpha at all, or it would flash up unblended just before it vanishes.
		vec4 Tint = Evaluate(Quad.m_ColorEnvelope, Quad.m_ColorEnvelopeOffset, {1, 1, 1, 1});
		if(Tint.a < INVISIBLE_ALPHA)
			Tint.a = 0.0f;
		const bool Opaque = Tint.a == 0.0f || std::ranges::all_of(Quad.m_aColors, IsInvisible);
		// The position envelope is evaluated only for quads that this pass draws.
		if(RenderFlags & (Opaque ? LAYERRENDER_OPAQUE : LAYERRENDER_TRANSPARENT))
			DrawMapQuad(m_pGraphics, Quad, Tint, Evaluate(Quad.m_PosEnvelope, Quad.m_PosEnvelopeOffset, {}));
	}
	m_pGraphics->QuadsEnd();
}
