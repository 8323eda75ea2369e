#include "engine/editor.h"

class CEditor : public IEditor
{
	void Init() override {}
	void UpdateAndRender() override {}
	bool HasUnsavedData() const override { return false; }
};

std::unique_ptr<IEditor> CreateEditor()
{
	return std::make_unique<CEditor>();
}
