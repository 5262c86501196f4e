// The Direct3D 9 types, enumerations and structures that the graphics layer uses, with their
// Direct3D values. Structures carry only the fields the runner reads or writes.
#pragma once

#include "Shim/Win32/Win32Types.h"

#include <cstdint>

using D3DCOLOR = uint32_t; // 0xAARRGGBB: bytes blue, green, red, alpha in memory
using D3DFORMAT = int;
using D3DPOOL = int;
using D3DRESOURCETYPE = int;

constexpr HRESULT D3D_OK = 0;
// The top bit is set, so the cast gives a negative HRESULT, and that sign is what FAILED tests.
// This relies on HRESULT being a signed 32-bit type: in a wider one the value would stay positive
// and count as success.
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
// Differs from D3DERR_DEVICELOST in what the caller can do: a lost device cannot be reset yet,
// while this code says a reset may be tried now.
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
// Looks at the sign alone, so it covers the Direct3D codes and E_FAIL alike. A positive status
// counts as success, which a comparison with D3D_OK would get wrong.
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}
constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}

constexpr UINT D3D_SDK_VERSION = 32;
constexpr UINT D3DADAPTER_DEFAULT = 0;

enum D3DDEVTYPE { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2 };

// Formats.
constexpr D3DFORMAT D3DFMT_UNKNOWN = 0;
// Decoded images use this same byte order, so UploadPixels can copy their rows unchanged into a
// locked texture of this format or of D3DFMT_X8R8G8B8. On that locking path it refuses other
// formats with D3DERR_INVALIDCALL.
constexpr D3DFORMAT D3DFMT_A8R8G8B8 = 21;
constexpr D3DFORMAT D3DFMT_X8R8G8B8 = 22;
constexpr D3DFORMAT D3DFMT_A4R4G4B4 = 26;
constexpr D3DFORMAT D3DFMT_D32 = 71;
constexpr D3DFORMAT D3DFMT_D24S8 = 75;
constexpr D3DFORMAT D3DFMT_D24X8 = 77;
constexpr D3DFORMAT D3DFMT_D16 = 80;
constexpr D3DFORMAT D3DFMT_R16F = 111;
constexpr D3DFORMAT D3DFMT_R32F = 114;
constexpr D3DFORMAT D3DFMT_A16B16G16R16F = 113;
constexpr D3DFORMAT D3DFMT_A32B32G32R32F = 116;
// The first character lands in the lowest byte, so the result equals the four characters of a file
// read as a little-endian number. ReadDDS depends on this when it casts the header's code straight
// to D3DFORMAT. Pass plain ASCII only: where char is signed, a larger value would sign-extend over
// the other bytes.
constexpr D3DFORMAT MakeFourCC(char a, char b, char c, char d) {
    return static_cast<D3DFORMAT>(static_cast<uint32_t>(a) | (static_cast<uint32_t>(b) << 8) |
                                  (static_cast<uint32_t>(c) << 16) | (static_cast<uint32_t>(d) << 24));
}
// 'D', 'X', 'T', '1' are 0x44, 0x58, 0x54, 0x31, giving 0x31545844. The DXT codes differ only in
// the top byte, and they are far too large to index a table by format.
constexpr D3DFORMAT D3DFMT_DXT1 = MakeFourCC('D', 'X', 'T', '1');
constexpr D3DFORMAT D3DFMT_DXT2 = MakeFourCC('D', 'X', 'T', '2');
constexpr D3DFORMAT D3DFMT_DXT3 = MakeFourCC('D', 'X', 'T', '3');
constexpr D3DFORMAT D3DFMT_DXT4 = MakeFourCC('D', 'X', 'T', '4');
constexpr D3DFORMAT D3DFMT_DXT5 = MakeFourCC('D', 'X', 'T', '5');

// Pools and usages.
constexpr D3DPOOL D3DPOOL_DEFAULT = 0;
constexpr D3DPOOL D3DPOOL_MANAGED = 1;
constexpr D3DPOOL D3DPOOL_SYSTEMMEM = 2;
// Usages are bits and may be combined. D3DXCreateTextureFromFileInMemoryEx leaves a PNG's pixels
// owed only when usage is 0, so any bit here makes it finish decoding before it returns on a
// device that draws.
constexpr DWORD D3DUSAGE_RENDERTARGET = 0x00000001;
constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x00000002;
constexpr DWORD D3DUSAGE_WRITEONLY = 0x00000008;
constexpr DWORD D3DUSAGE_DYNAMIC = 0x00000200;
constexpr DWORD D3DUSAGE_AUTOGENMIPMAP = 0x00000400;

// Locks. A texture lock with D3DLOCK_DISCARD promises that every byte of the locked rectangle is
// written: its old contents are not read back first.
constexpr DWORD D3DLOCK_READONLY = 0x00000010;
// UploadDDS and UploadPixels can pass this because they write every row of the level they lock.
// Code that changes only part of the rectangle must lock without it, or the untouched part is
// undefined.
constexpr DWORD D3DLOCK_DISCARD = 0x00002000;
constexpr DWORD D3DLOCK_NOOVERWRITE = 0x00001000;
constexpr DWORD D3DLOCK_NO_DIRTY_UPDATE = 0x00008000;

// Creation and presentation.
constexpr DWORD D3DCREATE_FPU_PRESERVE = 0x00000002;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x00000020;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x00000040;
constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0x00000000;
constexpr UINT D3DPRESENT_INTERVAL_ONE = 0x00000001;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;
constexpr int D3DSWAPEFFECT_DISCARD = 1;
constexpr int D3DSWAPEFFECT_FLIP = 2;
constexpr int D3DSWAPEFFECT_COPY = 3;
constexpr int D3DSWAPEFFECT_FLIPEX = 5;
constexpr int D3DMULTISAMPLE_NONE = 0;

// Clear flags.
constexpr DWORD D3DCLEAR_TARGET = 0x1;
// The clear flags are separate bits: 0x1 | 0x2 | 0x4 = 0x7 clears colour, depth and stencil in one
// call.
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
constexpr DWORD D3DCLEAR_STENCIL = 0x4;

// Primitive types.
enum D3DPRIMITIVETYPE {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// Transform types.
enum D3DTRANSFORMSTATETYPE { D3DTS_VIEW = 2, D3DTS_PROJECTION = 3, D3DTS_WORLD = 256 };

// Render states (the ones the runner or the fixed-function pipeline uses).
enum D3DRENDERSTATETYPE {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    // The fog start, end and density are floats whose bit pattern travels in the DWORD, not a
    // converted integer: 1.0f is passed as 0x3F800000.
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_STENCILENABLE = 52,
    D3DRS_STENCILFAIL = 53,
    D3DRS_STENCILZFAIL = 54,
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_STENCILWRITEMASK = 59,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORVERTEX = 141,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_BLENDOP = 171,
    D3DRS_SEPARATEALPHABLENDENABLE = 206,
    D3DRS_SRCBLENDALPHA = 207,
    D3DRS_DESTBLENDALPHA = 208,
    D3DRS_BLENDOPALPHA = 209,
};
// One more than the highest state above, 209, so an array of this size can be indexed by the state
// itself. The numbers have gaps, and a state above 209 needs a larger count.
constexpr int D3DRS_COUNT = 210;

enum D3DSAMPLERSTATETYPE {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_ADDRESSW = 3,
    D3DSAMP_BORDERCOLOR = 4,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
    // A float passed by its bits, like the fog distances.
    D3DSAMP_MIPMAPLODBIAS = 8,
    D3DSAMP_MAXMIPLEVEL = 9,
    D3DSAMP_MAXANISOTROPY = 10,
};
// Larger than the states listed here need: Direct3D numbers its sampler states up to 13, and index
// 0 is unused.
constexpr int D3DSAMP_COUNT = 14;

enum D3DTEXTURESTAGESTATETYPE {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
};
// Direct3D's highest texture stage state is 32, so every one of them fits as an index, including
// those not named above.
constexpr int D3DTSS_COUNT = 33;

// Render-state values.
constexpr DWORD D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3;
constexpr DWORD D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2;
// The name gives the winding that is dropped, not the one that is kept: D3DCULL_CCW removes
// counter-clockwise triangles.
constexpr DWORD D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3;
// No comparison has the value 0, so a zero-filled state table does not hold a valid one and needs
// explicit defaults.
constexpr DWORD D3DCMP_NEVER = 1, D3DCMP_LESS = 2, D3DCMP_EQUAL = 3, D3DCMP_LESSEQUAL = 4, D3DCMP_GREATER = 5,
                D3DCMP_NOTEQUAL = 6, D3DCMP_GREATEREQUAL = 7, D3DCMP_ALWAYS = 8;
constexpr DWORD D3DBLEND_ZERO = 1, D3DBLEND_ONE = 2, D3DBLEND_SRCCOLOR = 3, D3DBLEND_INVSRCCOLOR = 4,
                D3DBLEND_SRCALPHA = 5, D3DBLEND_INVSRCALPHA = 6, D3DBLEND_DESTALPHA = 7,
                D3DBLEND_INVDESTALPHA = 8, D3DBLEND_DESTCOLOR = 9, D3DBLEND_INVDESTCOLOR = 10,
                D3DBLEND_SRCALPHASAT = 11, D3DBLEND_BOTHSRCALPHA = 12, D3DBLEND_BOTHINVSRCALPHA = 13,
                D3DBLEND_BLENDFACTOR = 14, D3DBLEND_INVBLENDFACTOR = 15;
constexpr DWORD D3DBLENDOP_ADD = 1, D3DBLENDOP_SUBTRACT = 2, D3DBLENDOP_REVSUBTRACT = 3, D3DBLENDOP_MIN = 4,
                D3DBLENDOP_MAX = 5;
constexpr DWORD D3DFOG_NONE = 0, D3DFOG_EXP = 1, D3DFOG_EXP2 = 2, D3DFOG_LINEAR = 3;
constexpr DWORD D3DSTENCILOP_KEEP = 1, D3DSTENCILOP_ZERO = 2, D3DSTENCILOP_REPLACE = 3,
                D3DSTENCILOP_INCRSAT = 4, D3DSTENCILOP_DECRSAT = 5, D3DSTENCILOP_INVERT = 6,
                D3DSTENCILOP_INCR = 7, D3DSTENCILOP_DECR = 8;
constexpr DWORD D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR = 2, D3DTADDRESS_CLAMP = 3, D3DTADDRESS_BORDER = 4,
                D3DTADDRESS_MIRRORONCE = 5;
constexpr DWORD D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2, D3DTEXF_ANISOTROPIC = 3;
constexpr DWORD D3DTOP_DISABLE = 1, D3DTOP_SELECTARG1 = 2, D3DTOP_SELECTARG2 = 3, D3DTOP_MODULATE = 4,
                D3DTOP_MODULATE2X = 5, D3DTOP_MODULATE4X = 6, D3DTOP_ADD = 7;
constexpr DWORD D3DTA_DIFFUSE = 0, D3DTA_CURRENT = 1, D3DTA_TEXTURE = 2, D3DTA_TFACTOR = 3;
constexpr DWORD D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1;

// Flexible vertex format bits.
constexpr DWORD D3DFVF_XYZ = 0x002;
constexpr DWORD D3DFVF_XYZRHW = 0x004;
constexpr DWORD D3DFVF_XYZW = 0x4002;
// Position kinds overlap, so compare the masked value instead of testing one bit: D3DFVF_XYZW
// (0x4002) contains the D3DFVF_XYZ bit (0x002), and only (fvf & 0x400E) == 0x002 tells a plain XYZ
// position apart.
constexpr DWORD D3DFVF_POSITION_MASK = 0x400E;
constexpr DWORD D3DFVF_NORMAL = 0x010;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_SPECULAR = 0x080;
// These four bits hold a number, not flags. Position, diffuse and two texture coordinate sets make
// 0x002 | 0x040 | 0x200 = 0x242, and (0x242 & 0xF00) >> 8 = 2.
constexpr DWORD D3DFVF_TEXCOUNT_MASK = 0xF00;
constexpr DWORD D3DFVF_TEXCOUNT_SHIFT = 8;
constexpr DWORD D3DFVF_TEX1 = 0x100;

// Vertex declarations.
enum D3DDECLTYPE {
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    // Stored as D3DCOLOR, blue byte first, so reading it as four plain bytes swaps red and blue.
    D3DDECLTYPE_D3DCOLOR = 4,
    D3DDECLTYPE_UBYTE4 = 5,
    // Scaled to the range 0 to 1, unlike D3DDECLTYPE_UBYTE4: a byte of 128 reads as about 0.502
    // here and as 128 there.
    D3DDECLTYPE_UBYTE4N = 8,
    D3DDECLTYPE_UNUSED = 17,
};
enum D3DDECLUSAGE {
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    D3DDECLUSAGE_TESSFACTOR = 8,
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
    D3DDECLUSAGE_FOG = 11,
    D3DDECLUSAGE_DEPTH = 12,
    D3DDECLUSAGE_SAMPLE = 13,
};
enum D3DDECLMETHOD { D3DDECLMETHOD_DEFAULT = 0 };
// Offset counts bytes from the start of the vertex within its stream: a FLOAT3 position at 0 takes
// 12 bytes, so a colour may follow at 12 and a FLOAT2 at 16, for a stride of 24.
struct D3DVERTEXELEMENT9 {
    WORD Stream;
    WORD Offset;
    BYTE Type;
    BYTE Method;
    BYTE Usage;
    BYTE UsageIndex;
};
// A declaration carries no length, so this element with stream 0xFF must close it; without it a
// reader runs past the array.
constexpr D3DVERTEXELEMENT9 D3DDECL_END() {
    return {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0};
}

// Direct3D multiplies row vectors from the left, so translation sits in m[3][0] to m[3][2]. In
// memory that matches OpenGL's column-major matrices for column vectors.
struct D3DMATRIX {
    float m[4][4];
};
// Y counts from the top of the target, while OpenGL counts from the bottom: with a target 480
// high, Y = 10 and Height = 100 correspond to an OpenGL y of 480 - 10 - 100 = 370.
struct D3DVIEWPORT9 {
    DWORD X, Y, Width, Height;
    float MinZ, MaxZ;
};
// Pitch is the distance in bytes between row starts and may exceed the row's own bytes, so copies
// must step by it row by row. For DXT formats a row is a row of 4x4 blocks.
struct D3DLOCKED_RECT {
    int Pitch;
    void* pBits;
};
struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    int MultiSampleType;
    DWORD MultiSampleQuality;
    UINT Width, Height;
};
struct D3DVERTEXBUFFER_DESC {
    D3DFORMAT Format;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    DWORD FVF;
};
struct D3DDISPLAYMODE {
    UINT Width, Height, RefreshRate;
    D3DFORMAT Format;
};
struct D3DRASTER_STATUS {
    BOOL InVBlank;
    UINT ScanLine;
};
// Red comes first, unlike the memory order of D3DCOLOR, so converting means reordering as well as
// scaling.
struct D3DCOLORVALUE {
    float r, g, b, a;
};
struct D3DVECTOR {
    float x, y, z;
};
enum D3DLIGHTTYPE { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };
// Strength falls with distance d as 1 / (Attenuation0 + Attenuation1 * d + Attenuation2 * d * d):
// with 1, 0 and 0.25, a point at distance 2 gets 1 / 2. All three at zero would divide by zero.
// Theta and Phi are whole cone angles in radians.
struct D3DLIGHT9 {
    D3DLIGHTTYPE Type;
    D3DCOLORVALUE Diffuse, Specular, Ambient;
    D3DVECTOR Position, Direction;
    float Range, Falloff, Attenuation0, Attenuation1, Attenuation2, Theta, Phi;
};
struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
    float Power;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth, BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    int MultiSampleType;
    DWORD MultiSampleQuality;
    int SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

constexpr DWORD D3DPRASTERCAPS_FOGVERTEX = 0x00000080;
constexpr DWORD D3DPRASTERCAPS_FOGTABLE = 0x00000100;
// Major goes in bits 8 to 15 and minor below: (3, 0) gives 0xFFFE0300. Versions of one shader kind
// therefore compare in order, as long as both parts stay below 256.
constexpr DWORD D3DVS_VERSION(int major, int minor) {
    return 0xFFFE0000u | (major << 8) | minor;
}
// The high word differs from the vertex one, so (3, 0) gives 0xFFFF0300. Compare pixel versions
// only with each other, since each is greater than any vertex version.
constexpr DWORD D3DPS_VERSION(int major, int minor) {
    return 0xFFFF0000u | (major << 8) | minor;
}

// With fewer fields than Direct3D's own structure, the layout does not match it, so fill this by
// field name and never by copying raw bytes.
struct D3DCAPS9 {
    D3DDEVTYPE DeviceType;
    UINT AdapterOrdinal;
    DWORD RasterCaps;
    DWORD MaxTextureWidth, MaxTextureHeight;
    DWORD MaxActiveLights;
    DWORD MaxSimultaneousTextures;
    DWORD VertexShaderVersion, PixelShaderVersion;
    DWORD NumSimultaneousRTs;
    UINT MasterAdapterOrdinal;
    UINT AdapterOrdinalInGroup;
    UINT NumberOfAdaptersInGroup;
};

struct D3DADAPTER_IDENTIFIER9 {
    char Driver[512];
    char Description[512];
    char DeviceName[32];
    LARGE_INTEGER DriverVersion; // four 16-bit fields, the most significant first
    DWORD VendorId, DeviceId;
    GUID DeviceIdentifier;
};
