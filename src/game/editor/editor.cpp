#include "game/editor/editor.h"

int CEditor::ms_CheckerTexture = IGraphics::NO_TEXTURE;
int CEditor::ms_BackgroundTexture = IGraphics::NO_TEXTURE;
int CEditor::ms_CursorTexture = IGraphics::NO_TEXTURE;
int CEditor::ms_EntitiesTexture = IGraphics::NO_TEXTURE;
const void *CEditor::ms_pUiGotContext = nullptr;

static constexpr int TILESET_PICKER_SIDE = TILESET_SIDE;

CEditor::CEditor() :
	m_Map(this), m_Brush(&m_Map), m_TilesetPicker(this, TILESET_PICKER_SIDE, TILESET_PICKER_SIDE)
{
}

CEditor::~CEditor() = default;

// Filled in with the shell.
void CEditor::Init() {}
void CEditor::UpdateAndRender() {}

std::unique_ptr<IEditor> CreateEditor()
{
	return std::make_unique<CEditor>();
}
