// The map editor as the rest of the program sees it. While cl_editor is set, the frame loop runs it in place of the
// game's rendering.
#pragma once

#include "engine/kernel.h"

class IEditor : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "editor";

	virtual void Init() = 0;
	virtual void UpdateAndRender() = 0;
	virtual bool HasUnsavedData() const = 0;
};

std::unique_ptr<IEditor> CreateEditor();
