// The stars that fly out of a character that is hit, one for each point of damage.
#pragma once

#include "game/client/component.h"

class CDamageInd : public CComponent
{
public:
	void OnRender() override;

	// The star flies against the direction of the hit.
	void Create(vec2 Pos, vec2 Dir);

private:
	static constexpr int MAX_ITEMS = 64;

	struct CItem
	{
		vec2 m_Pos;
		vec2 m_Dir;
		float m_Life = 0.0f; // seconds left
		float m_StartAngle = 0.0f;
	};

	// Null when all are in use.
	CItem *CreateI() { return m_NumItems < MAX_ITEMS ? &m_aItems[m_NumItems++] : nullptr; }
	// The last item takes its place.
	void DestroyI(CItem *pItem) { *pItem = m_aItems[--m_NumItems]; }

	CItem m_aItems[MAX_ITEMS];
	int m_NumItems = 0;
};
