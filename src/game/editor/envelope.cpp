/*
 * Adds points to an envelope, re-sorting and re-measuring its value range each time, and evaluates
 * its curves through the renderer's routine, which the editor's callback reaches by envelope
 * index.
 */
#include "game/editor/editor.h"

#include "base/tl/algorithm.h"

void CEnvelope::AddPoint(int Time, int v0, int v1, int v2, int v3)
{
	CEnvPoint Point;
	Point.m_Time = Time;
	Point.m_CurveType = CURVETYPE_LINEAR;
	Point.m_aValues[0] = v0;
	Point.m_aValues[1] = v1;
	Point.m_aValues[2] = v2;
	Point.m_aValues[3] = v3;
	m_Points.add(Point);
	Resort();
	FindTopBottom(ALL_CHANNELS);
}

void CEnvelope::Resort()
{
	sort_bubble(m_Points.all());
}

void CEnvelope::FindTopBottom(int ChannelMask)
{
	// With no points or no channel in the mask, these stay inverted, top below bottom, so a caller
	// must widen them to a usable range.
	m_Top = -1000000000.0f;
	m_Bottom = 1000000000.0f;
	for(const CEnvPoint &Point : m_Points)
	{
		for(int c = 0; c < std::min(m_Channels, CEnvPoint::MAX_CHANNELS); c++)
		{
			if(ChannelMask & (1 << c))
			{
				const float Value = FromFixed(Point.m_aValues[c]);
				m_Top = std::max(m_Top, Value);
				m_Bottom = std::min(m_Bottom, Value);
			}
		}
	}
}

void CEnvelope::Eval(float Time, float *pResult) const
{
	CRenderTools::RenderEvalEnvelope({m_Points.begin(), m_Points.end()}, m_Channels, Time, pResult);
}

void CEditor::EnvelopeEval(float TimeOffset, int Env, float *pChannels, void *pUser)
{
	const CEditor *pEditor = static_cast<const CEditor *>(pUser);
	if(!pEditor->m_Map.m_Envelopes.has_index(Env))
	{
		// An unknown index yields zeros in every slot, so pChannels needs room for MAX_CHANNELS
		// floats.
		for(int c = 0; c < CEnvPoint::MAX_CHANNELS; c++)
			pChannels[c] = 0.0f;
		return;
	}
	// The speed scales the offset too: offset 1, time 3 and speed 0.5 give 2.
	const float Time = (TimeOffset + pEditor->m_AnimateTime) * pEditor->m_AnimateSpeed;
	pEditor->m_Map.m_Envelopes[Env]->Eval(Time, pChannels);
}
