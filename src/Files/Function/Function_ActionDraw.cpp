// The drawing actions, and the CD, cursor, web page, full-screen, snapshot and effect actions. All
// positions are relative; the drawing colour, alpha and font apply.
#include <cmath>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ActionBuiltins.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Particle/Particle_Effects.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Values.h"
#include "Files/Sound/Sound_MCI.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
// As a blend colour, white multiplies each channel by one and so leaves the image's own colours as
// they are.
constexpr uint32_t kWhite = 0xFFFFFF;

// The four relative corners of a shape: x to both x coordinates, y to both y coordinates.
struct Box {
    float x1, y1, x2, y2;
};
// With the relative flag set and self at (100, 50), the arguments 10, 20, 30, 40 give the corners
// (110, 70) and (130, 90). Both corners move together, so the shape keeps its size. self is a
// reference, so callers check for null first.
Box RelativeBox(const CInstance& self, const ScriptValue* args) {
    return {Action_RelativeX(self, GetArgFloat(args, 0)), Action_RelativeY(self, GetArgFloat(args, 1)),
            Action_RelativeX(self, GetArgFloat(args, 2)), Action_RelativeY(self, GetArgFloat(args, 3))};
}

} // namespace

ACTION_BUILTIN(F_ActionCdPlay) {
    CD_Play(GetArgInt32(args, 0), GetArgInt32(args, 1));
}

ACTION_BUILTIN(F_ActionCdStop) {
    CD_Stop();
}

ACTION_BUILTIN(F_ActionCdPause) {
    CD_Pause();
}

ACTION_BUILTIN(F_ActionCdResume) {
    CD_Resume();
}

ACTION_BUILTIN(F_ActionCdPresent) {
    // The CD call returns a number; any value but 0 counts as yes.
    result = Action_Answer(CD_Present() != 0);
}

ACTION_BUILTIN(F_ActionCdPlaying) {
    result = Action_Answer(CD_Playing() != 0);
}

ACTION_BUILTIN(F_ActionSetCursor) {
    // The sprite is stored whether or not the window's cursor is shown: the two are independent.
    Run_Values().cursorSprite = GetArgInt32(args, 0);
    const bool shown = GetArgReal(args, 1) > 0;
    // The setting and the window are changed together so that the stored choice matches what is on
    // screen.
    GR_Settings().showCursor = shown;
    GR_Window_SetCursor(shown ? 0 : -1);
}

ACTION_BUILTIN(F_ActionWebpage) {
    const ArgumentText address(args, 0);
    // The tests run from left to right, so null or empty text is never handed to the shell. Both
    // cases end in the same message as a failed open.
    if (!address.Get() || !*address.Get() || !File_ShellExecute(address.Get(), "", nullptr))
        ShowRuntimeError("Failed to open the webpage.", false);
}

ACTION_BUILTIN(F_ActionFullscreen) {
    switch (GetArgInt32(args, 0)) {
    case 1:
        GR_Window_SetFullscreen(false);
        break;
    case 2:
        GR_Window_SetFullscreen(true);
        break;
    default:
        // Any argument other than 1 and 2, 0 included, flips the mode the window is in now.
        GR_Window_SetFullscreen(!GR_Window_GetFullscreen());
        break;
    }
}

ACTION_BUILTIN(F_ActionSnapshot) {
    const ArgumentText file(args, 0);
    // Null text becomes an empty name, so the command always gets a valid pointer.
    Command_ScreenSave(file.Get() ? file.Get() : "");
}

ACTION_BUILTIN(F_ActionEffect) {
    // The position helpers read self's x and y, so this check must come before them even when the
    // flag is clear.
    if (!self) return;
    // The order differs from the action's own: the flag in the last argument goes first, before
    // the kind in argument 0.
    Effect_Create(GetArgBool(args, 5), GetArgInt32(args, 0), Action_RelativeX(*self, GetArgFloat(args, 1)),
                  Action_RelativeY(*self, GetArgFloat(args, 2)), GetArgInt32(args, 3), GetArgColour(args, 4));
}

ACTION_BUILTIN(F_ActionDrawSprite) {
    if (!self) return;
    const CSprite* sprite = Sprite_Get(GetArgInt32(args, 0));
    if (!sprite) {
        ShowRuntimeError("Trying to draw a non-existing sprite.", false);
        return;
    }
    const int subimage = GetArgInt32(args, 3);
    // With an imageIndex of 2.75, a subimage of -1 draws frame 2. floor rounds down below zero as
    // well, where a bare cast would turn -0.5 into 0.
    const int frame = subimage >= 0 ? subimage : static_cast<int>(std::floor(self->imageIndex));
    // Scale 1, angle 0, white and alpha 1 are fixed, so self's own scaling, rotation, blend and
    // alpha do not show here.
    SpriteDraw(*sprite, frame, Action_RelativeX(*self, GetArgFloat(args, 1)),
               Action_RelativeY(*self, GetArgFloat(args, 2)), 1, 1, 0, kWhite, 1);
}

ACTION_BUILTIN(F_ActionDrawBackground) {
    if (!self) return;
    const CBackground* background = Background_Get(GetArgInt32(args, 0));
    if (!background) {
        ShowRuntimeError("Trying to draw a non-existing background.", false);
        return;
    }
    const CRoom* room = Run_CurrentRoom();
    // With no current room the area handed to the draw is 0 by 0.
    const float width = room ? static_cast<float>(room->width) : 0;
    const float height = room ? static_cast<float>(room->height) : 0;
    // One argument decides tiling in both directions; there is no way to tile along just one.
    const bool tiled = GetArgReal(args, 3) > 0;
    background->DrawTiled(Action_RelativeX(*self, GetArgFloat(args, 1)),
                          Action_RelativeY(*self, GetArgFloat(args, 2)), 1, 1, tiled, tiled, 0, 0, width,
                          height, kWhite, 1);
}

ACTION_BUILTIN(F_ActionDrawText) {
    if (!self) return;
    // The shown text is a temporary that lives until the end of this statement, so the pointer
    // from get() stays valid throughout the draw.
    Text_Draw(Action_RelativeX(*self, GetArgFloat(args, 1)), Action_RelativeY(*self, GetArgFloat(args, 2)),
              Interaction_ShownText(args[0]).get(), -1, -1);
}

ACTION_BUILTIN(F_ActionDrawTextTransformed) {
    if (!self) return;
    // The relative rule covers just the point; the last three arguments pass through as given.
    Text_DrawTransformed(Action_RelativeX(*self, GetArgFloat(args, 1)),
                         Action_RelativeY(*self, GetArgFloat(args, 2)), Interaction_ShownText(args[0]).get(),
                         -1, -1, GetArgFloat(args, 3), GetArgFloat(args, 4), GetArgFloat(args, 5));
}

ACTION_BUILTIN(F_ActionDrawVariable) {
    if (!self) return;
    // Converts the value itself rather than using the shown text of the text actions. The holder
    // owns the new text, so it must outlive the draw below.
    const MemText text(Value_NewText(args[0]));
    Text_Draw(Action_RelativeX(*self, GetArgFloat(args, 1)), Action_RelativeY(*self, GetArgFloat(args, 2)),
              text.get(), -1, -1);
}

ACTION_BUILTIN(F_ActionDrawRectangle) {
    if (!self) return;
    const Box b = RelativeBox(*self, args);
    // Any amount above 0 sets the flag, so 0.3 does. The ellipse action reads its flag with
    // GetArgBool instead.
    Draw_Rectangle(b.x1, b.y1, b.x2, b.y2, GetArgReal(args, 4) > 0);
}

ACTION_BUILTIN(F_ActionDrawGradientHor) {
    if (!self) return;
    const Box b = RelativeBox(*self, args);
    const uint32_t left = GetArgColour(args, 4), right = GetArgColour(args, 5);
    // The colours go round the corners from the top left: top left, top right, bottom right,
    // bottom left. Left, right, right, left therefore changes along x only.
    Draw_RectangleColour(b.x1, b.y1, b.x2, b.y2, left, right, right, left, false);
}

ACTION_BUILTIN(F_ActionDrawGradientVert) {
    if (!self) return;
    const Box b = RelativeBox(*self, args);
    const uint32_t top = GetArgColour(args, 4), bottom = GetArgColour(args, 5);
    // In the same corner order, two top colours followed by two bottom ones change along y only.
    Draw_RectangleColour(b.x1, b.y1, b.x2, b.y2, top, top, bottom, bottom, false);
}

ACTION_BUILTIN(F_ActionDrawEllipse) {
    if (!self) return;
    const Box b = RelativeBox(*self, args);
    Draw_Ellipse(b.x1, b.y1, b.x2, b.y2, GetArgBool(args, 4));
}

ACTION_BUILTIN(F_ActionDrawEllipseGradient) {
    if (!self) return;
    const Box b = RelativeBox(*self, args);
    // The flag that the plain ellipse takes as an argument is fixed at false for gradients.
    Draw_EllipseColour(b.x1, b.y1, b.x2, b.y2, GetArgColour(args, 4), GetArgColour(args, 5), false);
}

ACTION_BUILTIN(F_ActionDrawLine) {
    if (!self) return;
    const Box b = RelativeBox(*self, args);
    Draw_Line(b.x1, b.y1, b.x2, b.y2);
}

ACTION_BUILTIN(F_ActionDrawArrow) {
    if (!self) return;
    const Box b = RelativeBox(*self, args);
    // The fifth argument is a size, not a place, so the relative rule leaves it alone.
    Draw_Arrow(b.x1, b.y1, b.x2, b.y2, GetArgFloat(args, 4));
}

ACTION_BUILTIN(F_ActionColour) {
    // This is global drawing state, so it works without self.
    Draw_SetColour(GetArgColour(args, 0));
}

ACTION_BUILTIN(F_ActionFont) {
    // Font and horizontal alignment are replaced together; the vertical alignment is not touched.
    Text_SetFont(GetArgInt32(args, 0));
    Text_SetHAlign(GetArgInt32(args, 1));
}

// Leaves result and all state untouched.
ACTION_BUILTIN(F_ActionNothing) {}
