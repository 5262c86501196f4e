// The matrix builtins: the device transforms, the matrix builders, products and transformed points,
// the frustum, the layer-mode matrix stack and the legacy world-transform builtins with their stack.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics_API/Graphics_Frustum.h"
#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Transform.h"

using namespace builtin_args;

namespace {
// Slot 0 is the base; 50 pushes fit above it.
struct MatrixStack {
    Matrix4 slots[51];
    // Index of the current matrix, not a count: 0 means only the base is there and 50 means full.
    // Slots above it hold leftovers.
    int top = 0;
};
// The one stack behind all matrix_stack_ builtins, constructed on first use. Its base becomes the
// identity through ClearStack, which D3D_AddMatrixFunctions runs before scripts can reach the
// stack.
MatrixStack& Stack() {
    static MatrixStack stack;
    return stack;
}
// The last valid index of slots, so it has to change together with the array size of 51.
constexpr int kMatrixStackTop = 50;

// Resets only the base and the index. The higher slots may keep old values, since a push writes
// its slot before top moves up to it.
void ClearStack() {
    Stack().slots[0] = Matrix_Identity();
    Stack().top = 0;
}

// Accepts the three transforms that GR_D3D_GetTransform is asked for in this code: 0 is the view,
// 1 the projection and 2 the world.
bool KindValid(int kind) {
    if (kind >= 0 && kind <= 2) return true;
    ShowRuntimeError("Illegal matrix type", true);
    return false;
}

// (x, y, z, 1) . M, without the division by w.
void TransformedPoint(ScriptValue& result, const Matrix4& m, float x, float y, float z) {
    // The point is a row vector, so the translation lies in row 3 and is added unscaled because w
    // is 1. With an identity whose row 3 starts with 10, the point (1, 2, 3) becomes (11, 2, 3).
    const double out[3] = {x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
                           x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
                           x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2]};
    Array_FromReals(result, out, 3);
}

GRAPHICS_BUILTIN(F_MatrixGet) {
    const int kind = GetArgInt32(args, 0);
    if (!KindValid(kind)) return;
    Matrix4 m;
    GR_D3D_GetTransform(kind, m);
    Array_FromMatrix(result, m);
}

GRAPHICS_BUILTIN(F_MatrixSet) {
    const int kind = GetArgInt32(args, 0);
    if (!KindValid(kind)) return;
    Matrix4 m;
    // The array is converted into a local first, so a value that is not a matrix is reported
    // before the device transform is touched.
    if (!Array_ToMatrix(args[1], m)) {
        ShowRuntimeError("Illegal matrix", true);
        return;
    }
    GR_D3D_SetTransform(kind, m);
    if (kind == 2) GR_D3D_InvalidateViewBounds();
}

GRAPHICS_BUILTIN(F_MatrixBuildIdentity) {
    Array_FromMatrix(result, Matrix_Identity());
}

GRAPHICS_BUILTIN(F_MatrixBuild) {
    // The nine values are read by fixed index, so the count has to be right before the first read.
    if (argc != 9) {
        ShowRuntimeError("Illegal argument count or type", true);
        return;
    }
    Matrix4 m;
    Matrix_BuildTransform(m, F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                          F(args, 6), F(args, 7), F(args, 8));
    Array_FromMatrix(result, m);
}

GRAPHICS_BUILTIN(F_MatrixBuildLookAt) {
    Matrix4 m;
    // The nine numbers form three vectors, starting at 0, 3 and 6 as in d3d_set_projection.
    Matrix_BuildLookAt(m, V(args, 0), V(args, 3), V(args, 6));
    Array_FromMatrix(result, m);
}

GRAPHICS_BUILTIN(F_MatrixBuildOrtho) {
    Matrix4 m;
    Matrix_BuildOrtho(m, F(args, 0), F(args, 1), F(args, 2), F(args, 3));
    Array_FromMatrix(result, m);
}

GRAPHICS_BUILTIN(F_MatrixBuildPerspective) {
    const float width = F(args, 0), height = F(args, 1);
    // A perspective matrix divides by the width and the height, so a zero would put infinities
    // into it. Only an exact zero is turned away; negative sizes go through.
    if (width == 0 || height == 0) {
        ShowRuntimeError("matrix_build_projection_perspective() - can't have width or height of zero", true);
        return;
    }
    Matrix4 m;
    Matrix_BuildPerspective(m, width, height, F(args, 2), F(args, 3));
    Array_FromMatrix(result, m);
}

GRAPHICS_BUILTIN(F_MatrixBuildPerspectiveFov) {
    const float fov = F(args, 0), aspect = F(args, 1);
    if (fov == 0 || aspect == 0) {
        ShowRuntimeError("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero",
                         true);
        return;
    }
    Matrix4 m;
    // Scripts give the field of view in degrees and the builder takes radians, so 60 is passed as
    // about 1.047. The zero test above works on the value in degrees.
    Matrix_BuildPerspectiveFov(m, static_cast<float>(fov * kMatrixDegToRad), aspect, F(args, 2), F(args, 3));
    Array_FromMatrix(result, m);
}

GRAPHICS_BUILTIN(F_MatrixMultiply) {
    if (argc != 2) {
        RaiseError("Illegal argument count expected 2 got %d", argc);
        return;
    }
    Matrix4 a, b, out;
    // Both kinds are checked before either conversion, so Array_ToMatrix is handed nothing but
    // arrays, and a wrong type gets a different message from a wrong element count.
    for (int n = 0; n < 2; ++n)
        if (args[n].Kind() != VALUE_ARRAY) {
            RaiseError("Illegal argument type expected array");
            return;
        }
    if (!Array_ToMatrix(args[0], a) || !Array_ToMatrix(args[1], b)) {
        RaiseError("Illegal matrix expected array with 16 elements");
        return;
    }
    // The product is a times b. With points as row vectors this applies a first and b second, so
    // swapping the arguments gives a different transform.
    Matrix_Multiply(out, a, b);
    Array_FromMatrix(result, out);
}

GRAPHICS_BUILTIN(F_MatrixTransformVertex) {
    Matrix4 m;
    if (args[0].Kind() != VALUE_ARRAY) {
        ShowRuntimeError("Illegal argument type", true);
        return;
    }
    if (!Array_ToMatrix(args[0], m)) {
        ShowRuntimeError("Illegal matrix", true);
        return;
    }
    TransformedPoint(result, m, F(args, 1), F(args, 2), F(args, 3));
}

// Takes the view and projection as they are at this moment and stores the planes in the shared
// Frustum_Planes. F_FrustumTestSphere reads those planes, so a script has to build again after
// changing either transform.
GRAPHICS_BUILTIN(F_FrustumBuild) {
    Matrix4 view, projection, viewProjection;
    GR_D3D_GetTransform(0, view);
    GR_D3D_GetTransform(1, projection);
    // View comes before projection, again because points multiply from the left.
    Matrix_Multiply(viewProjection, view, projection);
    Frustum_ExtractPlanes(Frustum_Planes(), viewProjection);
    result = MakeReal(0);
}

GRAPHICS_BUILTIN(F_FrustumTestSphere) {
    result = MakeReal(Frustum_TestSphere(Frustum_Planes(), F(args, 0), F(args, 1), F(args, 2), F(args, 3)));
}

// Without an argument the current matrix is duplicated; with one, the new top is that matrix times
// the current top. From an identity base, pushing A and then B leaves B times A, so a point goes
// through B first and then A.
GRAPHICS_BUILTIN(F_MatrixStackPush) {
    MatrixStack& s = Stack();
    // At 50 the next slot would be index 51, one past the end of the array.
    if (s.top == kMatrixStackTop) {
        ShowRuntimeError("matrix_stack_push() - stack is full", true);
        return;
    }
    if (argc == 0) {
        s.slots[s.top + 1] = s.slots[s.top];
        ++s.top;
        return;
    }
    if (args[0].Kind() != VALUE_ARRAY) {
        ShowRuntimeError("matrix_stack_push() - argument must be matrix", false);
        return;
    }
    Matrix4 m;
    if (!Array_ToMatrix(args[0], m)) {
        ShowRuntimeError("matrix_stack_multiply() - matrix not valid", true);
        return;
    }
    // The product goes into the slot above and top moves only afterwards, so the old top stays
    // intact for the matching pop.
    Matrix_Multiply(s.slots[s.top + 1], m, s.slots[s.top]);
    ++s.top;
}

GRAPHICS_BUILTIN(F_MatrixStackPop) {
    MatrixStack& s = Stack();
    // A pop at the base takes top to -1, and ClearStack brings it back to 0. That also restores
    // the identity, so a base changed by matrix_stack_set is lost.
    if (--s.top < 0) ClearStack();
}

GRAPHICS_BUILTIN(F_MatrixStackSet) {
    if (argc != 1 || args[0].Kind() != VALUE_ARRAY) {
        ShowRuntimeError("matrix_stack_set() - expects matrix", false);
        return;
    }
    // Converts straight into the current slot, replacing the top without multiplying; the depth
    // stays the same.
    if (!Array_ToMatrix(args[0], Stack().slots[Stack().top]))
        ShowRuntimeError("matrix_stack_set() - Illegal matrix", true);
}

GRAPHICS_BUILTIN(F_MatrixStackClear) {
    ClearStack();
}

GRAPHICS_BUILTIN(F_MatrixStackTop) {
    Array_FromMatrix(result, Stack().slots[Stack().top]);
}

GRAPHICS_BUILTIN(F_MatrixStackIsEmpty) {
    // Empty means that no push is outstanding. A base replaced through matrix_stack_set still
    // counts as empty.
    result = MakeReal(Stack().top == 0);
}

// The world transform replaced, or multiplied by an elementary matrix.
template <void (*transform)(float, float, float)>
GRAPHICS_BUILTIN(F_Transform3) {
    transform(F(args, 0), F(args, 1), F(args, 2));
}
template <void (*transform)(float)>
GRAPHICS_BUILTIN(F_Transform1) {
    transform(F(args, 0));
}
template <void (*transform)(float, float, float, float)>
GRAPHICS_BUILTIN(F_Transform4) {
    transform(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}

GRAPHICS_BUILTIN(F_TransformSetIdentity) {
    GR_3D_TransformSetIdentity();
}
GRAPHICS_BUILTIN(F_TransformStackClear) {
    GR_3D_TransformStackClear();
}
// Wraps the legacy stack operations that report a bool, which scripts receive as a real.
// F_TransformStackClear stands apart because its operation returns nothing.
template <bool (*operation)()>
GRAPHICS_BUILTIN(F_TransformStack) {
    result = MakeReal(operation());
}

// Applies the world transform alone, so the answer is a world position with neither view nor
// projection in it.
GRAPHICS_BUILTIN(F_TransformVertex) {
    Matrix4 world;
    GR_D3D_GetTransform(2, world);
    TransformedPoint(result, world, F(args, 0), F(args, 1), F(args, 2));
}

constexpr BuiltinRow kBoth[] = {
    {"matrix_get", F_MatrixGet, 1, true},
    {"matrix_set", F_MatrixSet, 2, true},
    {"matrix_build_identity", F_MatrixBuildIdentity, 0, true},
    {"matrix_build", F_MatrixBuild, 9, true},
    {"matrix_build_lookat", F_MatrixBuildLookAt, 9, true},
    {"matrix_build_projection_ortho", F_MatrixBuildOrtho, 4, true},
    {"matrix_build_projection_perspective", F_MatrixBuildPerspective, 4, true},
    {"matrix_build_projection_perspective_fov", F_MatrixBuildPerspectiveFov, 4, true},
    {"matrix_multiply", F_MatrixMultiply, 2, true},
    {"matrix_transform_vertex", F_MatrixTransformVertex, 4, true},
    {"frustum_build", F_FrustumBuild, 0, true},
    {"frustum_test_sphere", F_FrustumTestSphere, 4, true},
};

constexpr BuiltinRow kStack[] = {
    {"matrix_stack_push", F_MatrixStackPush, 0, true},
    {"matrix_stack_pop", F_MatrixStackPop, 0, true},
    {"matrix_stack_set", F_MatrixStackSet, 1, true},
    {"matrix_stack_clear", F_MatrixStackClear, 0, true},
    {"matrix_stack_top", F_MatrixStackTop, 0, true},
    {"matrix_stack_is_empty", F_MatrixStackIsEmpty, 0, true},
};

constexpr BuiltinRow kLegacy[] = {
    {"d3d_transform_set_identity", F_TransformSetIdentity, 0, true},
    {"d3d_transform_set_translation", F_Transform3<GR_3D_TransformSetTranslation>, 3, true},
    {"d3d_transform_set_scaling", F_Transform3<GR_3D_TransformSetScaling>, 3, true},
    {"d3d_transform_set_rotation_x", F_Transform1<GR_3D_TransformSetRotationX>, 1, true},
    {"d3d_transform_set_rotation_y", F_Transform1<GR_3D_TransformSetRotationY>, 1, true},
    {"d3d_transform_set_rotation_z", F_Transform1<GR_3D_TransformSetRotationZ>, 1, true},
    {"d3d_transform_set_rotation_axis", F_Transform4<GR_3D_TransformSetRotationAxis>, 4, true},
    {"d3d_transform_add_translation", F_Transform3<GR_3D_TransformAddTranslation>, 3, true},
    {"d3d_transform_add_scaling", F_Transform3<GR_3D_TransformAddScaling>, 3, true},
    {"d3d_transform_add_rotation_x", F_Transform1<GR_3D_TransformAddRotationX>, 1, true},
    {"d3d_transform_add_rotation_y", F_Transform1<GR_3D_TransformAddRotationY>, 1, true},
    {"d3d_transform_add_rotation_z", F_Transform1<GR_3D_TransformAddRotationZ>, 1, true},
    {"d3d_transform_add_rotation_axis", F_Transform4<GR_3D_TransformAddRotationAxis>, 4, true},
    {"d3d_transform_stack_clear", F_TransformStackClear, 0, true},
    {"d3d_transform_stack_empty", F_TransformStack<GR_3D_TransformStackEmpty>, 0, true},
    {"d3d_transform_stack_push", F_TransformStack<GR_3D_TransformStackPush>, 0, true},
    {"d3d_transform_stack_pop", F_TransformStack<GR_3D_TransformStackPop>, 0, true},
    {"d3d_transform_stack_top", F_TransformStack<GR_3D_TransformStackTop>, 0, true},
    {"d3d_transform_stack_discard", F_TransformStack<GR_3D_TransformStackDiscard>, 0, true},
    {"d3d_transform_vertex", F_TransformVertex, 3, true},
};
} // namespace

// The common builtins are registered first in both modes. Layer mode adds its own stack and resets
// it so that the base is the identity; legacy mode works with the GR_3D_TransformStack functions
// instead and leaves this stack alone.
void D3D_AddMatrixFunctions(bool layerMode) {
    Function_AddRows(kBoth);
    if (layerMode) {
        Function_AddRows(kStack);
        ClearStack();
    } else {
        Function_AddRows(kLegacy);
    }
}
