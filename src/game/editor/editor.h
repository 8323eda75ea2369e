// The map editor: the edited map, the brush and the tileset picker, the view and the selection, and an interface of
// immediate-mode widgets drawn with the editor's own CUI and CRenderTools. While cl_editor is set the client runs
// UpdateAndRender once a frame in place of the game.
//
// The interface is spread over files by area: editor.cpp (the frame, the layout, the menu, mode and status bars),
// editor_toolbar.cpp, editor_widgets.cpp, editor_popup_stack.cpp, map_view.cpp, quad_editing.cpp,
// envelope_editor.cpp, file_dialog.cpp, popups_*.cpp and the two panels. The model and its files work without a
// window: editor_map.cpp, layer_*.cpp, map_save.cpp, map_load.cpp.
#pragma once

#include "base/tl/array.h"
#include "engine/editor.h"
#include "engine/storage.h"
#include "game/client/render_tools.h"
#include "game/client/ui.h"
#include "game/editor/editor_map.h"
#include "game/editor/layer_quads.h"
#include "game/editor/layer_tiles.h"

#include <cstdint>

class IClient;
class IConsole;
class IGraphics;
class IInput;
class ITextRender;

// One row of a property list; a list ends with a row whose name is null.
struct CProperty
{
	const char *m_pName;
	int m_Value;
	int m_Type;
	int m_Min;
	int m_Max;
};

enum
{
	PROPTYPE_NULL = 0,
	PROPTYPE_BOOL,
	PROPTYPE_INT_STEP,
	PROPTYPE_INT_SCROLL,
	PROPTYPE_COLOR,
	PROPTYPE_IMAGE,
	PROPTYPE_SHIFT = 7,
};

// A colour packed as red << 24 | green << 16 | blue << 8 | alpha, as the colour rows show it.
int PackColor(const CColor &Color);
CColor UnpackColor(int Packed);

// The choice popups report through these; see the popups' file.
void PopupSelectImageInvoke(CEditor *pEditor, int Current, float x, float y);
// The chosen image index once (-1 for none), else -100.
int PopupSelectImageResult();
// Whether the mouse wheel is the image choice's, to scroll its list, rather than the map's, to zoom it.
bool PopupSelectImageTakesWheel(CEditor *pEditor);
void PopupSelectGametileOpInvoke(CEditor *pEditor, float x, float y);
// The chosen operation once, else -1.
int PopupSelectGameTileOpResult();

class CEditor : public IEditor
{
public:
	static constexpr int FILENAME_SIZE = 512;
	static constexpr int MAX_POPUPS = 8;

	enum
	{
		MODE_LAYERS = 0,
		MODE_IMAGES,
	};

	enum
	{
		DIALOG_NONE = 0,
		DIALOG_FILE,
	};

	enum
	{
		POPEVENT_EXIT = 0,
		POPEVENT_LOAD,
		POPEVENT_NEW,
		POPEVENT_SAVE,
	};

	enum
	{
		FILETYPE_MAP = 0,
		FILETYPE_IMG,
	};

	// Returns non-zero to close the popup.
	using FPopupFunc = int (*)(CEditor *pEditor, CUIRect View);
	using FFileDialogFunc = void (*)(const char *pFilename, int StorageType, void *pUser);

	struct CFilelistItem
	{
		char m_aFilename[128] = "";
		char m_aName[128] = "";
		bool m_IsDir = false;
		bool m_IsLink = false;
		int m_StorageType = 0;

		bool operator<(const CFilelistItem &Other) const;
	};

	CEditor();
	~CEditor() override;

	// IEditor
	void Init() override;
	void UpdateAndRender() override;
	bool HasUnsavedData() const override { return m_Map.m_Modified; }

	IInput *Input() const { return m_pInput; }
	// Either control key, either shift key.
	bool ControlHeld() const;
	bool ShiftHeld() const;
	IClient *Client() const { return m_pClient; }
	IConsole *Console() const { return m_pConsole; }
	IGraphics *Graphics() const { return m_pGraphics; }
	ITextRender *TextRender() const { return m_pTextRender; }
	IStorage *Storage() const { return m_pStorage; }
	CUI *UI() { return &m_UI; }
	CRenderTools *RenderTools() { return &m_RenderTools; }

	// The shell.
	void Reset(bool CreateDefault = true);
	void Render();
	void DoToolbar(CUIRect ToolBar);
	void RenderMenubar(CUIRect MenuBar);
	void RenderModebar(CUIRect View);
	void RenderStatusbar(CUIRect View);
	static int PopupMenuFile(CEditor *pEditor, CUIRect View);
	// The File menu's "Load", which asks first when the map has unsaved data, and its file dialog alone.
	void OpenLoadDialog();
	void InvokeLoadDialog();
	// The File menu's "Save": to the map's own name, once the overwriting is confirmed, or through the file dialog.
	void SaveMap();
	void SortImages();

	// Files; see the map's Save and Load.
	int Save(const char *pFilename);
	int Load(const char *pFilename, int StorageType);
	int Append(const char *pFilename, int StorageType);
	static void CallbackSaveMap(const char *pFilename, int StorageType, void *pUser);
	static void CallbackOpenMap(const char *pFilename, int StorageType, void *pUser);
	static void CallbackAppendMap(const char *pFilename, int StorageType, void *pUser);

	// The selection; null for an index outside its list.
	CLayerGroup *GetSelectedGroup();
	CLayer *GetSelectedLayer(int Index);
	CLayer *GetSelectedLayerType(int Index, int Type);
	CQuad *GetSelectedQuad();

	// Widgets. Buttons return the CUI click result. A negative Checked gives a button the disabled look only: it is
	// clicked all the same, and a caller that must refuse checks for itself.
	vec4 GetButtonColor(const void *pID, int Checked);
	int DoButton_Editor_Common(
		const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip);
	int DoButton_Editor(
		const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip);
	int DoButton_Ex(const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags,
		const char *pToolTip, int Corners);
	int DoButton_Tab(
		const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip);
	int DoButton_ButtonDec(
		const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip);
	int DoButton_ButtonInc(
		const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip);
	int DoButton_MenuItem(
		const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip);
	int DoButton_Menu(
		const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip);
	int DoButton_File(
		const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip);
	int UiDoValueSelector(void *pID, CUIRect *pRect, const char *pLabel, int Current, int Min, int Max, int Step,
		float Scale, const char *pToolTip);
	float UiDoScrollbarV(const void *pID, const CUIRect *pRect, float Current);
	bool DoEditBox(void *pID, const CUIRect *pRect, char *pStr, unsigned StrSize, float FontSize, bool Hidden = false);
	// The index of the row changed in this frame, with its value in *pNewVal, or -1.
	int DoProperties(CUIRect *pToolbox, CProperty *pProps, int *pIDs, int *pNewVal);
	void RenderBackground(CUIRect View, int Texture, float Size, float Brightness);

	// The popup stack.
	void UiInvokePopupMenu(
		void *pID, int Flags, float x, float y, float w, float h, FPopupFunc pfnFunc, void *pExtra = nullptr);
	void UiDoPopupMenu();
	// How many popups are open.
	static int NumPopups();
	// Whether a popup with this body is open.
	static bool IsPopupOpen(FPopupFunc pfnFunc);

	// The map view.
	void DoMapEditor(CUIRect View, CUIRect Toolbar);
	void DoQuad(CQuad *pQuad, int Index);
	void DoQuadPoint(CQuad *pQuad, int QuadIndex, int V);
	// The corner and pivot handles of every quad of the layer, null for none; ends a drag whose quad is not shown.
	void DoQuadHandles(CLayerQuads *pLayer);
	void DoMapBorder();
	// The envelope callback of the quad layers' drawing; the user pointer is the editor.
	static void EnvelopeEval(float TimeOffset, int Env, float *pChannels, void *pUser);

	// The envelope editor.
	void RenderEnvelopeEditor(CUIRect View);

	// The file dialog.
	void InvokeFileDialog(int StorageType, int FileType, const char *pTitle, const char *pButtonText,
		const char *pBasepath, const char *pDefaultName, FFileDialogFunc pfnFunc, void *pUser);
	void FilelistPopulate(int StorageType);
	static int EditorListdirCallback(const char *pName, int IsDir, int StorageType, void *pUser);
	void AddFileDialogEntry(int Index, CUIRect *pView);
	void RenderFileDialog();
	// The name under which saving writes a map: ".map" is added unless the name ends in it, in any case.
	static void MapSaveName(char *pBuffer, int BufferSize, const char *pFilename);

	// The popups.
	static int PopupGroup(CEditor *pEditor, CUIRect View);
	static int PopupLayer(CEditor *pEditor, CUIRect View);
	static int PopupQuad(CEditor *pEditor, CUIRect View);
	static int PopupPoint(CEditor *pEditor, CUIRect View);
	static int PopupImage(CEditor *pEditor, CUIRect View);
	static int PopupSelectImage(CEditor *pEditor, CUIRect View);
	static int PopupSelectGametileOp(CEditor *pEditor, CUIRect View);
	static int PopupTele(CEditor *pEditor, CUIRect View);
	static int PopupSpeedup(CEditor *pEditor, CUIRect View);
	static int PopupEvent(CEditor *pEditor, CUIRect View);
	static int PopupNewFolder(CEditor *pEditor, CUIRect View);

	// The panels.
	void RenderLayers(CUIRect ToolBox, CUIRect ToolBar, CUIRect View);
	void RenderImages(CUIRect ToolBox, CUIRect ToolBar, CUIRect View);
	static void AddImage(const char *pFilename, int StorageType, void *pUser);
	static void ReplaceImage(const char *pFilename, int StorageType, void *pUser);

	// Interfaces, fetched in Init.
	IInput *m_pInput = nullptr;
	IClient *m_pClient = nullptr;
	IConsole *m_pConsole = nullptr;
	IGraphics *m_pGraphics = nullptr;
	ITextRender *m_pTextRender = nullptr;
	IStorage *m_pStorage = nullptr;
	CRenderTools m_RenderTools;
	CUI m_UI;

	int m_Mode = MODE_LAYERS;
	int m_Dialog = DIALOG_NONE;
	const char *m_pTooltip = nullptr;

	char m_aFileName[FILENAME_SIZE] = "";
	char m_aFileSaveName[FILENAME_SIZE] = "";
	bool m_ValidSaveFilename = false;

	int m_PopupEventType = POPEVENT_EXIT;
	bool m_PopupEventActivated = false;

	// An edit box that had the keyboard in the last frame keeps the shortcuts from acting on what is typed.
	const void *m_pEditBoxWithKeyboard = nullptr; // drawn with the focus in this frame
	bool m_KeyboardTaken = false;

	// The file dialog.
	int m_FileDialogStorageType = IStorage::TYPE_SAVE;
	int m_FileDialogFileType = FILETYPE_MAP;
	const char *m_pFileDialogTitle = "";
	const char *m_pFileDialogButtonText = "";
	FFileDialogFunc m_pfnFileDialogFunc = nullptr;
	void *m_pFileDialogUser = nullptr;
	char m_aFileDialogFileName[FILENAME_SIZE] = "";
	char m_aFileDialogCurrentFolder[FILENAME_SIZE] = "";
	char m_aFileDialogCurrentLink[FILENAME_SIZE] = "";
	char *m_pFileDialogPath = m_aFileDialogCurrentFolder;
	bool m_aFileDialogActivate = false;
	float m_FileDialogScrollValue = 0.0f;
	int m_FilesSelectedIndex = -1;
	int m_FilesStartAt = 0;
	int m_FilesCur = 0;
	int m_FilesStopAt = 0;
	char m_aFileDialogNewFolderName[64] = "";
	char m_aFileDialogErrString[64] = "";
	array<CFilelistItem> m_FileList;

	// The view.
	float m_WorldOffsetX = 0.0f;
	float m_WorldOffsetY = 0.0f;
	float m_EditorOffsetX = 0.0f;
	float m_EditorOffsetY = 0.0f;
	float m_WorldZoom = 1.0f;
	int m_ZoomLevel = 200;
	bool m_LockMouse = false;
	bool m_ShowMousePointer = true;
	bool m_GuiActive = true;
	bool m_ProofBorders = false;
	float m_MouseDeltaX = 0.0f;
	float m_MouseDeltaY = 0.0f;
	float m_MouseDeltaWx = 0.0f;
	float m_MouseDeltaWy = 0.0f;
	bool m_ShowTileInfo = false;
	bool m_ShowDetail = true;
	bool m_Animate = false;
	int64_t m_AnimateStart = 0;
	float m_AnimateTime = 0.0f;
	float m_AnimateSpeed = 1.0f;
	int m_ShowEnvelopeEditor = 0;

	// The selection.
	int m_SelectedLayer = 0;
	int m_SelectedGroup = 0;
	int m_SelectedQuad = -1;
	int m_SelectedPoints = 0;
	int m_SelectedEnvelope = 0;
	int m_SelectedImage = 0;

	// The current values for painting tele and speed-up tiles.
	unsigned char m_TeleNumber = 1;
	unsigned char m_SpeedupForce = 50;
	short m_SpeedupAngle = 0;

	static int ms_CheckerTexture;
	static int ms_BackgroundTexture;
	static int ms_CursorTexture;
	static int ms_EntitiesTexture;
	// The widget under the mouse that offers a context menu this frame.
	static const void *ms_pUiGotContext;

	// The edited map comes first: the brush and the picker refer to it.
	CEditorMap m_Map;
	CLayerGroup m_Brush;
	CLayerTiles m_TilesetPicker;
};
