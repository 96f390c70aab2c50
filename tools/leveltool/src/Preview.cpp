#include "Preview.h"

#include "ToolError.h"

void DrawPreview(const LevelFile&, World&, const std::string& outPath, int) {
  throw ToolError{outPath, "", "preview is not built yet"};
}
