// The images panel: the map's images, embedded ones first, a preview of the chosen one, and the file dialog's
// callbacks that add and replace pictures.
#include "base/mem.h"
#include "base/str.h"
#include "engine/graphics.h"
#include "engine/shared/file_name.h"
#include "game/editor/editor.h"
#include "game/editor/panel_rows.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr float ROW_HEIGHT = 12.0f;
constexpr float ROW_GAP = 2.0f;
constexpr float LABEL_HEIGHT = 15.0f;
constexpr float LABEL_FONT_SIZE = 12.0f;
constexpr float ADD_GAP = 15.0f;
constexpr float PREVIEW_MARGIN = 10.0f;

constexpr int BUTTON_CONTEXT = 1; // the button offers a context menu

constexpr float IMAGE_POPUP_WIDTH = 120.0f;
constexpr float IMAGE_POPUP_HEIGHT = 80.0f;

int s_ImagePopupID = 0;

// Has to add up to what DoImageRows and RenderImages take from the rows: ten images need 10 * 14 +
// 2 * 15 + 15 + 12 = 197. A new row or gap there must be added here too.
float ContentHeight(const CEditorMap &Map)
{
	return Map.m_Images.size() * (ROW_HEIGHT + ROW_GAP) + 2 * LABEL_HEIGHT + ADD_GAP + ROW_HEIGHT;
}

// Draws one of the two groups. pRows carries the position on, so the second call continues below
// the first.
void DoImageRows(CEditor *pEditor, CPanelRows *pRows, bool External)
{
	CUIRect Label;
	if(pRows->Next(LABEL_HEIGHT, &Label))
		pEditor->UI()->DoLabelScaled(Label, External ? "External" : "Embedded", LABEL_FONT_SIZE, ALIGN_CENTER);

	const auto &Images = pEditor->m_Map.m_Images;
	// i is the index in the map's whole list and not the row within the group, because
	// m_SelectedImage is such an index.
	for(int i = 0; i < Images.size(); i++)
	{
		const CEditorImage *pImage = Images[i].get();
		if(pImage->m_External != External)
			continue;
		CUIRect Row;
		// The row and its gap are taken before a hidden row is skipped, so that the rows below it
		// keep their places.
		const bool Shown = pRows->Next(ROW_HEIGHT, &Row);
		pRows->Gap(ROW_GAP);
		if(!Shown)
			continue;

		// The image's address identifies its button, so the button stays with the image when
		// sorting moves it.
		const int Click = pEditor->DoButton_Editor(
			pImage, pImage->m_aName, i == pEditor->m_SelectedImage, &Row, BUTTON_CONTEXT, "Select image");
		if(!Click)
			continue;
		// Either mouse button selects, and does so before the menu opens, so the menu appears with
		// the clicked image selected.
		pEditor->m_SelectedImage = i;
		if(Click == CUI::CLICK_RIGHT)
			pEditor->UiInvokePopupMenu(&s_ImagePopupID, 0, pEditor->UI()->MouseX(), pEditor->UI()->MouseY(),
				IMAGE_POPUP_WIDTH, IMAGE_POPUP_HEIGHT, CEditor::PopupImage);
	}
}

void RenderPreview(CEditor *pEditor, CUIRect View)
{
	const auto &Images = pEditor->m_Map.m_Images;
	// The index may point at nothing, for example while the map has no images.
	if(!Images.has_index(pEditor->m_SelectedImage))
		return;

	View.Margin(PREVIEW_MARGIN, &View);
	// The preview is a square at the top left, whatever the picture's proportions: an area of 600
	// x 400 gives a side of 400.
	const float Side = std::min(View.w, View.h);
	IGraphics *pGraphics = pEditor->Graphics();
	pGraphics->TextureSet(Images[pEditor->m_SelectedImage]->m_TexID);
	pGraphics->BlendNormal();
	pGraphics->QuadsBegin();
	pGraphics->DrawQuadTL(View.x, View.y, Side, Side);
	pGraphics->QuadsEnd();
}

// A picture's name in the map is its file's name without the folder and the extension, at most 127 characters. False
// when that is no name that "mapres/%s.png" could be made of.
bool ImageNameOf(const char *pPath, char (&aName)[CEditorImage::NAME_SIZE])
{
	BaseNameOf(pPath, aName, sizeof(aName));
	return IsPlainFileName(aName);
}

// A picture read from a file, owned until an image takes it.
class CLoadedPicture
{
public:
	CLoadedPicture() = default;
	// Covers every early return of the callbacks. Whoever takes the picture over must clear
	// m_pData, or it would be freed twice.
	~CLoadedPicture() { mem_free(m_Info.m_pData); }
	// A copy would be a second owner of the same pixels.
	CLoadedPicture(const CLoadedPicture &) = delete;
	CLoadedPicture &operator=(const CLoadedPicture &) = delete;

	bool Load(IGraphics *pGraphics, const char *pFilename, int StorageType)
	{
		return pGraphics->LoadPNG(&m_Info, pFilename, StorageType);
	}
	CImageInfo *Info() { return &m_Info; }

private:
	CImageInfo m_Info;
};
} // namespace

void CEditor::RenderImages(CUIRect ToolBox, CUIRect /*ToolBar*/, CUIRect View)
{
	RenderPreview(this, View);
	// With the interface hidden the preview is still drawn, but not the list.
	if(!m_GuiActive)
		return;

	// Static, so the list keeps its scroll position from frame to frame.
	static int s_ScrollBar = 0;
	static float s_ScrollValue = 0.0f;
	CPanelRows Rows(this, &s_ScrollBar, &s_ScrollValue, ToolBox, ContentHeight(m_Map));
	DoImageRows(this, &Rows, false);
	DoImageRows(this, &Rows, true);

	Rows.Gap(ADD_GAP);
	static int s_AddButton = 0;
	CUIRect Button;
	// The button is handled only when its row is shown. The editor goes along as pUser, which
	// AddImage casts back.
	if(Rows.Next(ROW_HEIGHT, &Button) &&
		DoButton_Editor(&s_AddButton, "Add", 0, &Button, 0, "Load a new image to use in the map"))
		InvokeFileDialog(IStorage::TYPE_ALL, FILETYPE_IMG, "Add Image", "Add", "mapres", "", AddImage, this);
}

// Each failure returns before the map is changed and leaves the dialog open for another choice.
void CEditor::AddImage(const char *pFilename, int StorageType, void *pUser)
{
	CEditor *pEditor = static_cast<CEditor *>(pUser);
	CEditorMap &Map = pEditor->m_Map;
	char aName[CEditorImage::NAME_SIZE];
	if(!ImageNameOf(pFilename, aName))
		return;
	// A name that the map already has is refused before the file is read.
	for(const auto &pImage : Map.m_Images)
	{
		if(str_comp(pImage->m_aName, aName) == 0)
			return;
	}
	CLoadedPicture Picture;
	auto pImage = std::make_unique<CEditorImage>(pEditor);
	// The order of the two calls counts: the image can take the picture only once it has been
	// loaded.
	if(!Picture.Load(pEditor->Graphics(), pFilename, StorageType) || !pImage->TakePicture(Picture.Info()))
		return;
	pImage->m_External = true;
	str_copy(pImage->m_aName, aName);

	// The selection keeps its image wherever sorting puts it.
	const CEditorImage *pSelected =
		Map.m_Images.has_index(pEditor->m_SelectedImage) ? Map.m_Images[pEditor->m_SelectedImage].get() : nullptr;
	Map.AddImage(std::move(pImage));
	pEditor->SortImages();
	// Sorting moves the owning pointers and not the images, so the address still finds the
	// selected one: if the new image lands in front of index 2, the selection becomes 3. Without
	// an earlier selection the index is left alone.
	for(int i = 0; pSelected && i < Map.m_Images.size(); i++)
	{
		if(Map.m_Images[i].get() == pSelected)
			pEditor->m_SelectedImage = i;
	}
	pEditor->m_Dialog = DIALOG_NONE;
}

// Puts a picture in the place of the selected image and fails without one. Unlike AddImage, it
// accepts a name that another image already has.
void CEditor::ReplaceImage(const char *pFilename, int StorageType, void *pUser)
{
	CEditor *pEditor = static_cast<CEditor *>(pUser);
	CEditorMap &Map = pEditor->m_Map;
	char aName[CEditorImage::NAME_SIZE];
	if(!Map.m_Images.has_index(pEditor->m_SelectedImage) || !ImageNameOf(pFilename, aName))
		return;
	CLoadedPicture Picture;
	if(!Picture.Load(pEditor->Graphics(), pFilename, StorageType) ||
		!Map.ReplaceImage(pEditor->m_SelectedImage, Picture.Info(), aName))
		return;

	// Several images may have the name now; the last of them is taken.
	pEditor->SortImages();
	// Looks for the new name, since sorting may have moved the image away from the selected index.
	for(int i = 0; i < Map.m_Images.size(); i++)
	{
		if(str_comp(Map.m_Images[i]->m_aName, aName) == 0)
			pEditor->m_SelectedImage = i;
	}
	pEditor->m_Dialog = DIALOG_NONE;
}
