#pragma once
// Names of the objects the colouring book's code finds while it runs, in one place; the table in
// object_names.cpp lists each with its scene or prefab for the content check.

namespace Tintwell::names {

inline constexpr const char* kUndoButton = "UndoButton";            // "Game"
inline constexpr const char* kRedoButton = "RedoButton";            // "Game"
inline constexpr const char* kPreviousButton = "PreviousButton";    // "Game", "Album", "AlbumB"
inline constexpr const char* kCursor = "Cursor";                    // "Game": the brush cursor
inline constexpr const char* kCursorShadow = "Shadow";              // a child of the cursor
inline constexpr const char* kMiddleCamera = "MiddleCamera";        // "Game": sees the drawing
inline constexpr const char* kMainCamera = "MainCamera";            // "Game"
inline constexpr const char* kWhiteArea = "whiteArea";              // "Game": behind the dialog
inline constexpr const char* kTrashConfirmDialog = "TrashConfirmDialog";  // "Game"
inline constexpr const char* kLoading = "loading";                  // "SelectAlbum", "SelectAlbumB"
inline constexpr const char* kThumbnailContent = "Content";         // a child of prefabs/TableShape
// Opened albums: prefabs/ShapesManager<n> and prefabs/ShapesCanvas, instantiated by name.
inline constexpr const char* kShapesManager = "ShapesManager";
inline constexpr const char* kShapesCanvas = "ShapesCanvas";
inline constexpr const char* kCloneSuffix = "(Clone)";

}  // namespace Tintwell::names
