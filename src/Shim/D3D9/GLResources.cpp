/*
 * Backs Direct3D 9 textures, surfaces and vertex buffers with OpenGL objects, and turns vertex
 * formats into attribute layouts. A texture puts off costly work: its first texels, its mipmaps
 * and the storage of its upper levels may be owed, and the Settle methods pay these debts before a
 * level is read or written. Locks hand out client memory that is uploaded on unlock, while
 * system-memory textures keep theirs and reach OpenGL through CopyFrom. Surfaces on a texture
 * level pass their locks to the texture and hold a reference to it. Resources register with the
 * device, whose context has to be current for their OpenGL work.
 */
#include "Shim/D3D9/GLDevice.h"

#include <algorithm>
#include <cstring>

namespace {

// The number after the pixel type is bytes per texel, or per 4x4 block for compressed formats; the
// flags after it are compressed, depth, opaque and red-only. Formats are matched by the address of
// their entry in CopyFrom, so DXT2 and DXT3 differ there although they share an internal format.
constexpr GLFormatInfo kFormats[] = {
    {D3DFMT_A8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, false, false, false, false},
    {D3DFMT_X8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, false, false, true, false},
    {D3DFMT_A4R4G4B4, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, false, false, false, false},
    {D3DFMT_R16F, GL_R16F, GL_RED, GL_HALF_FLOAT, 2, false, false, false, true},
    {D3DFMT_R32F, GL_R32F, GL_RED, GL_FLOAT, 4, false, false, false, true},
    {D3DFMT_A16B16G16R16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, false, false, false, false},
    {D3DFMT_A32B32G32R32F, GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, false, false, false, false},
    {D3DFMT_DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, 8, true, false, false, false},
    {D3DFMT_DXT2, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, 16, true, false, false, false},
    {D3DFMT_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, 16, true, false, false, false},
    {D3DFMT_DXT4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, 16, true, false, false, false},
    {D3DFMT_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, 16, true, false, false, false},
    {D3DFMT_D24S8, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, false, true, false, false},
    {D3DFMT_D24X8, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, false, true, false, false},
    {D3DFMT_D32, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4, false, true, false, false},
    {D3DFMT_D16, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2, false, true, false, false},
};

// The other depth formats in the table have no stencil bits, so no stencil attachment is made for
// them.
bool HasStencil(const GLFormatInfo& f) {
    return f.format == D3DFMT_D24S8;
}

GLenum BufferUsage(DWORD usage) {
    return (usage & D3DUSAGE_DYNAMIC) ? GL_STREAM_DRAW : GL_STATIC_DRAW;
}

// Texture work (creation, uploads, reads, mipmaps) binds on a unit of its own, above the device's 8
// stages, so that what the device has bound for drawing stays bound.
constexpr GLenum kWorkUnit = GL_TEXTURE0 + 15;

// Holds a texture on the work unit for a scope. Leaving the scope binds 0 and makes unit 0 active,
// not whatever was there before, so these must not be nested while the outer binding is still
// needed: the inner one's end would unbind it. Several methods below open a block just to end one
// binding before the next begins.
class WorkBinding {
public:
    WorkBinding(GLApi& gl, GLuint name) : gl_(gl) {
        gl_.ActiveTexture(kWorkUnit);
        gl_.BindTexture(GL_TEXTURE_2D, name);
    }
    ~WorkBinding() {
        gl_.BindTexture(GL_TEXTURE_2D, 0);
        // Code that binds without choosing a unit can count on unit 0 after texture work.
        gl_.ActiveTexture(GL_TEXTURE0);
    }
    WorkBinding(const WorkBinding&) = delete;
    WorkBinding& operator=(const WorkBinding&) = delete;

private:
    GLApi& gl_;
};

} // namespace

// The pointer is into a constant table, so it stays valid for the life of the process and can be
// compared by address.
const GLFormatInfo* GL_FindFormat(D3DFORMAT format) {
    for (const GLFormatInfo& f : kFormats) {
        if (f.format == format) return &f;
    }
    return nullptr;
}

// Rows carry no padding. A DXT1 level 10 wide has (10 + 3) / 4 = 3 blocks of 8 bytes, so 24; a
// 4-byte format of that width has 40.
int GL_RowPitch(const GLFormatInfo& f, int width) {
    return f.compressed ? std::max(1, (width + 3) / 4) * f.bytesPerPixel : width * f.bytesPerPixel;
}

// Counts rows of blocks for compressed formats: a height of 10 gives 3.
int GL_RowCount(const GLFormatInfo& f, int height) {
    return f.compressed ? std::max(1, (height + 3) / 4) : height;
}

// A resource with a device is in its list for its whole life, from here to the base destructor,
// which runs after the derived one has dropped its OpenGL names.
GLResource::GLResource(GLDevice* device) : device_(device) {
    if (device_) device_->Track(this);
}

GLResource::~GLResource() {
    if (device_) device_->Untrack(this);
}

// Textures.

GLTexture::GLTexture(GLDevice* device, UINT width, UINT height, UINT levels, DWORD usage,
                     const GLFormatInfo& format, D3DPOOL pool, std::unique_ptr<GLOwedTexels> texels)
    : GLResource(device), width_(width), height_(height), usage_(usage), format_(format), pool_(pool),
      texels_(std::move(texels)) {
    // Zero asks for the full chain down to 1x1, counted along the longer side: 64x16 ends with 7
    // levels, 64 to 1.
    if (levels == 0) {
        levels = 1;
        while ((width >> levels) > 0 || (height >> levels) > 0)
            ++levels;
    }
    levels_.resize(levels);
    if (pool_ == D3DPOOL_SYSTEMMEM) return; // staging only: no OpenGL texture
    GLApi& gl = GL();
    gl.GenTextures(1, &name_);
    const WorkBinding bound(gl, name_);
    // Until the levels above 0 come, the texture ends at level 0, so that Mesa stores that alone.
    levelsOwed_ = levels > 1 && !format_.compressed && !format_.depth && !(usage_ & D3DUSAGE_RENDERTARGET);
    // A texture whose maximum level names levels without storage is incomplete and cannot be
    // sampled with mipmaps.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levelsOwed_ ? 0 : static_cast<GLint>(levels - 1));
    // Owed texels define a plain level 0 when they come: no storage for it until then.
    DefineLevels(!texels_ || format_.compressed ? 0 : 1, levelsOwed_ ? 1 : levels);
    // Acts on the bound texture, so it has to come while the work binding holds.
    Swizzle();
    // Decoding reads the compressed levels back, so they have to be defined first. It also ends
    // the binding made above, which is why it comes last.
    if (format_.compressed) MakeDecoded();
}

// Defines levels first up to but not including end on the texture bound to the active unit; the
// caller binds it.
void GLTexture::DefineLevels(UINT first, UINT end) const {
    GLApi& gl = GL();
    for (UINT l = first; l < end; ++l) {
        const int w = static_cast<int>(LevelWidth(l)), h = static_cast<int>(LevelHeight(l));
        if (format_.compressed) {
            // Compressed storage starts from zeroed blocks, while the plain branch passes null and
            // leaves its contents undefined.
            const std::vector<uint8_t> zero(static_cast<size_t>(GL_RowPitch(format_, w)) *
                                            GL_RowCount(format_, h));
            gl.CompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), format_.internalFormat, w, h, 0,
                                    static_cast<GLsizei>(zero.size()), zero.data());
        } else {
            gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), static_cast<GLint>(format_.internalFormat), w,
                          h, 0, format_.pixelFormat, format_.pixelType, nullptr);
        }
    }
}

// Makes missing channels read as 1: alpha for formats with an unused fourth byte, and green, blue
// and alpha for one-channel formats. The setting belongs to the bound texture, so the decoded copy
// needs its own call.
void GLTexture::Swizzle() const {
    GLApi& gl = GL();
    if (format_.opaque) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (format_.redOnly) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    }
}

// Gives a compressed texture a plain RGBA8 twin with the same levels. From then on, code that
// changes a compressed level has to call Decode for it, or the twin goes stale.
void GLTexture::MakeDecoded() {
    GLApi& gl = GL();
    gl.GenTextures(1, &decoded_);
    {
        // Ends with its block, since Decode binds textures of its own.
        const WorkBinding bound(gl, decoded_);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels_.size() - 1));
        for (size_t l = 0; l < levels_.size(); ++l) {
            const UINT level = static_cast<UINT>(l);
            gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8,
                          static_cast<GLsizei>(LevelWidth(level)), static_cast<GLsizei>(LevelHeight(level)), 0,
                          GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        }
        Swizzle();
    }
    for (size_t l = 0; l < levels_.size(); ++l)
        Decode(static_cast<UINT>(l));
}

// Lets the driver decompress a level by reading it as BGRA, then writes the result into the twin.
// Without a twin it does nothing.
void GLTexture::Decode(UINT level) {
    if (!decoded_) return;
    GLApi& gl = GL();
    const GLsizei w = static_cast<GLsizei>(LevelWidth(level)), h = static_cast<GLsizei>(LevelHeight(level));
    std::vector<uint8_t> texels(static_cast<size_t>(w) * h * 4);
    // Rows here are w * 4 bytes, so the alignment of 4 adds no padding to the buffer sized above.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    {
        const WorkBinding bound(gl, name_);
        gl.GetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    }
    const WorkBinding bound(gl, decoded_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE,
                     texels.data());
}

// With no device left there is no context to delete in, so the names are let go without an OpenGL
// call.
GLTexture::~GLTexture() {
    if (Device()) {
        // The device is told first, while the names still exist.
        Device()->Unbind(this);
        DropGL();
    }
}

// Can be called again without effect because the names return to 0. The twin is deleted inside the
// first test, as it exists only alongside name_.
void GLTexture::DropGL() {
    if (name_) {
        if (Device()) Device()->MakeCurrent();
        GL().DeleteTextures(1, &name_);
        if (decoded_) GL().DeleteTextures(1, &decoded_);
    }
    name_ = decoded_ = 0;
}

HRESULT GLTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (level >= levels_.size() || !desc) return D3DERR_INVALIDCALL;
    *desc = {format_.format, 3, usage_, pool_, 0, 0, LevelWidth(level), LevelHeight(level)};
    return D3D_OK;
}

HRESULT GLTexture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
    // Each call makes a new surface object, so two calls for one level give two pointers, and
    // ownership passes to the caller.
    if (level >= levels_.size() || !surface || !Device()) return D3DERR_INVALIDCALL;
    *surface = std::make_unique<GLSurface>(Device(), this, level).release();
    return D3D_OK;
}

// Cuts a rectangle to the level and, for compressed formats, widens it to whole blocks. In a 10x10
// compressed level, 5..9 becomes 4..12, so the right and bottom edges can lie beyond the level;
// Upload trims them again.
RECT GLTexture::ClipToLevel(UINT level, const RECT* rect) const {
    const LONG w = static_cast<LONG>(LevelWidth(level)), h = static_cast<LONG>(LevelHeight(level));
    RECT r = rect ? *rect : RECT{0, 0, w, h};
    r.left = std::clamp<LONG>(r.left, 0, w);
    // Clamped from the left edge up, so a reversed rectangle becomes empty instead of negative.
    r.right = std::clamp<LONG>(r.right, r.left, w);
    r.top = std::clamp<LONG>(r.top, 0, h);
    r.bottom = std::clamp<LONG>(r.bottom, r.top, h);
    if (format_.compressed) { // whole blocks
        r.left &= ~3;
        r.top &= ~3;
        r.right = std::min<LONG>((r.right + 3) & ~3, (w + 3) & ~3);
        r.bottom = std::min<LONG>((r.bottom + 3) & ~3, (h + 3) & ~3);
    }
    return r;
}

// A system-memory texture hands out a pointer into its lasting copy of the level. Any other hands
// out a temporary buffer holding just the rectangle, read from OpenGL unless discarded, which
// UnlockRect uploads and frees. A level takes one lock at a time.
HRESULT GLTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (level >= levels_.size() || !locked || levels_[level].locked || format_.depth)
        return D3DERR_INVALIDCALL;
    if (usage_ & D3DUSAGE_RENDERTARGET) return D3DERR_INVALIDCALL; // as in Direct3D: not lockable
    // Reading level 0 needs its texels alone. Writing it must first build owed mipmaps, which
    // would otherwise be made from the new texels, and upper levels need the chain in any case.
    if (level > 0 || !(flags & D3DLOCK_READONLY))
        SettleFor(level);
    else
        SettleTexels();
    Level& l = levels_[level];
    const RECT r = ClipToLevel(level, rect);
    // Offsets count blocks for compressed formats: left = 8 in DXT5 is block 2, at byte 32.
    const int column = (format_.compressed ? r.left / 4 : r.left) * format_.bytesPerPixel;
    const int row = format_.compressed ? r.top / 4 : r.top;
    if (SystemMemory()) {
        const int w = static_cast<int>(LevelWidth(level)), h = static_cast<int>(LevelHeight(level));
        l.pitch = GL_RowPitch(format_, w);
        const size_t bytes = static_cast<size_t>(l.pitch) * GL_RowCount(format_, h);
        // Uses >= because block rounding can push the right and bottom edges past the level.
        const bool whole = r.left == 0 && r.top == 0 && r.right >= w && r.bottom >= h;
        // A discarding lock of the whole level is filled by its caller: no need to clear it first.
        if (!l.Data())
            l.memory = (flags & D3DLOCK_DISCARD) && whole ? std::unique_ptr<uint8_t[]>(new uint8_t[bytes])
                                                          : std::make_unique<uint8_t[]>(bytes);
        locked->pBits = l.Data() + static_cast<size_t>(row) * l.pitch + column;
    } else {
        if (!name_ || !Device()) return D3DERR_INVALIDCALL;
        // The pitch is that of the rectangle, not of the level, so callers must step by the
        // returned Pitch.
        l.pitch = GL_RowPitch(format_, static_cast<int>(r.right - r.left));
        const size_t bytes =
            static_cast<size_t>(l.pitch) * GL_RowCount(format_, static_cast<int>(r.bottom - r.top));
        // One byte at least, so that an empty rectangle still gets a pointer.
        l.memory.reset(new uint8_t[std::max<size_t>(bytes, 1)]);
        // A discarding lock skips the slow read, so its memory holds garbage until the caller
        // fills it. A failed read leaves the level unlocked.
        if (!(flags & D3DLOCK_DISCARD) && !ReadBack(level, r, l.memory.get(), l.pitch)) {
            l.memory.reset();
            return D3DERR_INVALIDCALL;
        }
        locked->pBits = l.memory.get();
    }
    locked->Pitch = l.pitch;
    l.locked = true;
    l.readOnly = (flags & D3DLOCK_READONLY) != 0;
    // Kept in clipped form, as UnlockRect uploads exactly this area with the same pitch.
    l.rect = r;
    return D3D_OK;
}

HRESULT GLTexture::UnlockRect(UINT level) {
    if (level >= levels_.size() || !levels_[level].locked) return D3DERR_INVALIDCALL;
    Level& l = levels_[level];
    l.locked = false;
    // The memory is the texture itself here, so there is nothing to send and it must not be freed.
    if (SystemMemory()) return D3D_OK;
    // A read-only lock is dropped without an upload, and whatever was written into it is lost.
    if (!l.readOnly && name_ && Device()) Upload(level, l.rect, l.memory.get(), l.pitch);
    l.memory.reset();
    return D3D_OK;
}

// Copies a clipped rectangle of a level into out; an empty one succeeds without touching it.
// Callers settle owed work first, since nothing here does.
bool GLTexture::ReadBack(UINT level, const RECT& r, uint8_t* out, int pitch) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return true;
    Device()->MakeCurrent();
    if (!format_.compressed) {
        // A temporary surface over the level lets the device read it like a render target; its
        // reference to the texture ends with the scope.
        GLSurface surface(Device(), this, level);
        return Device()->ReadSurface(surface, r, out, pitch);
    }
    // Compressed levels are read whole; the rectangle's block rows are copied out.
    GLApi& gl = GL();
    const int levelPitch = GL_RowPitch(format_, static_cast<int>(LevelWidth(level)));
    std::vector<uint8_t> all(static_cast<size_t>(levelPitch) *
                             GL_RowCount(format_, static_cast<int>(LevelHeight(level))));
    const WorkBinding bound(gl, name_);
    gl.GetCompressedTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), all.data());
    // Finds the rectangle's first block within a row; left and top are multiples of 4 after
    // ClipToLevel.
    const size_t column = static_cast<size_t>(r.left / 4) * format_.bytesPerPixel;
    for (int row = 0; row < GL_RowCount(format_, h); ++row)
        std::memcpy(out + static_cast<size_t>(row) * pitch,
                    all.data() + static_cast<size_t>(r.top / 4 + row) * levelPitch + column,
                    static_cast<size_t>(pitch));
    return gl.GetError() == GL_NO_ERROR;
}

// Writes rows into a clipped rectangle, with rows pointing at its first texel or block and pitch
// in bytes. It reports nothing, so callers that need the outcome check unmade_ afterwards.
void GLTexture::Upload(UINT level, const RECT& r, const uint8_t* rows, int pitch) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || !rows || !Device()) return;
    SettleFor(level); // owed texels that cannot be made leave no texture to write into
    if (!name_) return;
    Device()->MakeCurrent();
    GLApi& gl = GL();
    const WorkBinding bound(gl, name_);
    // Rows may end off a 4-byte boundary: three 16-bit texels are 6 bytes.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format_.compressed) {
        const int lw = static_cast<int>(LevelWidth(level)), lh = static_cast<int>(LevelHeight(level));
        // Undoes the block rounding at the level's edge: with a level 10 wide and a rectangle
        // 8..12, the width becomes min(4, 10 - 8) = 2. OpenGL takes a size that is no multiple of
        // 4 only where it reaches the edge.
        const int width = std::min(w, lw - static_cast<int>(r.left)),
                  height = std::min(h, lh - static_cast<int>(r.top));
        // The single call expects block rows one straight after another, so it fits only when the
        // pitch has no gap.
        if (pitch == GL_RowPitch(format_, w)) {
            gl.CompressedTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), r.left, r.top, width, height,
                                       format_.internalFormat, pitch * GL_RowCount(format_, height), rows);
        } else { // rows of a wider block: one block row at a time
            for (int y = 0; y < height; y += 4)
                gl.CompressedTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), r.left, r.top + y, width,
                                           std::min(4, height - y), format_.internalFormat,
                                           GL_RowPitch(format_, w),
                                           rows + static_cast<size_t>(y / 4) * pitch);
        }
        // Keeps the decoded twin in step. It ends the binding above, but no texture call follows.
        Decode(level);
    } else {
        // Row length is given in texels, so the pitch must be a whole number of them.
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, pitch / format_.bytesPerPixel);
        gl.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), r.left, r.top, w, h, format_.pixelFormat,
                         format_.pixelType, rows);
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    // Back to OpenGL's default, since pixel store state is shared by every upload in the context.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Replaces a whole level from 32-bit BGRA rows, whatever the block format of a compressed texture,
// but for plain formats only where a texel has 4 bytes.
HRESULT GLTexture::WritePixels(UINT level, const void* pixels, int pitch) {
    if (level >= levels_.size() || !pixels || !name_ || !Device() || format_.depth ||
        (!format_.compressed && format_.bytesPerPixel != 4))
        return D3DERR_INVALIDCALL;
    SettleFor(level);
    return WriteLevel(level, pixels, pitch);
}

// Writes without settling anything, because SettleTexels uses it to pay the owed texels
// themselves. Other callers settle first.
HRESULT GLTexture::WriteLevel(UINT level, const void* pixels, int pitch) {
    if (!name_ || !Device()) return D3DERR_INVALIDCALL;
    Device()->MakeCurrent();
    GLApi& gl = GL();
    const int w = static_cast<int>(LevelWidth(level)), h = static_cast<int>(LevelHeight(level));
    const WorkBinding bound(gl, name_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The source is 4 bytes per texel, so a pitch of 256 is a row of 64.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    // TexImage2D with a compressed internal format has the driver compress the BGRA texels,
    // redefining the level.
    if (format_.compressed)
        gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(format_.internalFormat), w,
                      h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    else
        gl.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE,
                         pixels);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (format_.compressed) Decode(level);
    return gl.GetError() == GL_NO_ERROR ? D3D_OK : D3DERR_INVALIDCALL;
}

// Makes the caller's memory the single level of a system-memory texture, so locks point straight
// into it. It must hold rows without padding, width times bytes per texel, and outlast its use
// here.
bool GLTexture::UseExternalMemory(void* memory) {
    if (!SystemMemory() || levels_.size() != 1 || format_.compressed || !memory) return false;
    levels_[0].external = static_cast<uint8_t*>(memory);
    levels_[0].pitch = GL_RowPitch(format_, static_cast<int>(width_));
    return true;
}

// Copies caller data into a level without handing out a lock. OpenGL textures, render targets
// among them, take it straight through Upload; system-memory ones go through a lock and a row
// copy.
HRESULT GLTexture::WriteRect(UINT level, const RECT* rect, const void* data, int pitch) {
    if (level >= levels_.size() || !data || levels_[level].locked || format_.depth ||
        (usage_ & D3DUSAGE_RENDERTARGET && SystemMemory()))
        return D3DERR_INVALIDCALL;
    const RECT r = ClipToLevel(level, rect);
    const auto* rows = static_cast<const uint8_t*>(data);
    if (!SystemMemory()) {
        if (!name_ || !Device()) return D3DERR_INVALIDCALL;
        Upload(level, r, rows, pitch);
        // Upload settles owed texels and returns nothing, so a failure to make them shows here.
        return unmade_ ? D3DERR_INVALIDCALL : D3D_OK;
    }
    D3DLOCKED_RECT locked{};
    // The rectangle is already clipped, and clipping it again gives the same one: in a level 10
    // wide, a block edge of 12 is cut to 10 and rounded back to 12.
    if (FAILED(LockRect(level, &locked, &r, 0))) return D3DERR_INVALIDCALL;
    const size_t rowBytes = static_cast<size_t>(GL_RowPitch(format_, static_cast<int>(r.right - r.left)));
    for (int row = 0; row < GL_RowCount(format_, static_cast<int>(r.bottom - r.top)); ++row)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                    rows + static_cast<size_t>(row) * pitch, rowBytes);
    return UnlockRect(level);
}

// Just records the debt. Several calls before the next settling cost one generation, made from
// level 0 as it is then.
void GLTexture::GenerateMipSubLevels() {
    if (!name_ || !Device() || levels_.size() < 2) return;
    mipsOwed_ = true;
}

// Waits for owed texels and puts them in level 0; true means the texture can be used. Failure is
// remembered in unmade_, so later calls answer false without waiting again.
bool GLTexture::SettleTexels() {
    if (!texels_) return !unmade_;
    // Taken out of the member first, so that the debt is paid once; the local keeps its owner
    // alive until WriteLevel has read the pixels.
    const std::unique_ptr<GLOwedTexels> owed = std::move(texels_);
    const void* pixels = owed->Wait();
    if (pixels && name_ && Device()) {
        if (!format_.compressed) { // a plain level 0 has no storage while its texels are owed
            Device()->MakeCurrent();
            // Ends with the block, as WriteLevel makes its own binding.
            const WorkBinding bound(GL(), name_);
            DefineLevels(0, 1);
        }
        // Owed texels are 4 bytes each with no gap between rows, also for compressed formats.
        WriteLevel(0, pixels, static_cast<int>(width_) * 4);
        return true;
    }
    unmade_ = true;
    DropGL(); // deletes its names; drawing refuses an unmade texture

    return false;
}

// Prepares a level for writing. Level 0 needs owed mipmaps built from its old contents first; an
// upper level also needs storage of its own.
void GLTexture::SettleFor(UINT level) {
    if (level > 0)
        SettleMips();
    else
        SettleChain();
}

// Expects the texture to be bound. It lifts the limit of level 0, which holds while the upper
// levels have no storage.
void GLTexture::OpenLevels() {
    levelsOwed_ = false;
    GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels_.size() - 1));
}

// Pays the texels before the mipmaps, since those are made from level 0.
void GLTexture::SettleChain() {
    SettleTexels();
    if (!mipsOwed_) return;
    // Cleared before the tests below, so a texture without a name is not tried again.
    mipsOwed_ = false;
    if (!name_ || !Device()) return;
    Device()->MakeCurrent();
    GLApi& gl = GL();
    {
        const WorkBinding bound(gl, name_);
        // GenerateMipmap stops at the maximum level, so with the limit still at 0 it would build
        // nothing.
        if (levelsOwed_) OpenLevels(); // building the chain defines its levels
        gl.GenerateMipmap(GL_TEXTURE_2D);
    }
    // Starts at 1 because the generation leaves level 0, and so its decoded copy, unchanged.
    for (size_t l = 1; decoded_ && l < levels_.size(); ++l)
        Decode(static_cast<UINT>(l));
}

// Gives the upper levels storage when nobody asked for mipmaps. If SettleChain has just built the
// chain, levelsOwed_ is already false and its contents are not redefined.
void GLTexture::SettleMips() {
    SettleChain();
    if (!levelsOwed_ || !name_ || !Device()) return;
    Device()->MakeCurrent();
    const WorkBinding bound(GL(), name_);
    OpenLevels();
    DefineLevels(1, static_cast<UINT>(levels_.size()));
}

// Uploads a system-memory texture into this one. Size and format entry must match; level counts
// may differ, and then the levels both have are copied.
HRESULT GLTexture::CopyFrom(const GLTexture& source) {
    if (source.width_ != width_ || source.height_ != height_ || &source.format_ != &format_ || !name_ ||
        !source.SystemMemory())
        return D3DERR_INVALIDCALL;
    const size_t levels = std::min(levels_.size(), source.levels_.size());
    for (size_t i = 0; i < levels; ++i) {
        const Level& from = source.levels_[i];
        // A level that was never locked has no memory and leaves its counterpart as it was.
        if (!from.Data()) continue;
        const UINT level = static_cast<UINT>(i);
        Upload(level, RECT{0, 0, static_cast<LONG>(LevelWidth(level)), static_cast<LONG>(LevelHeight(level))},
               from.Data(), from.pitch);
    }
    return unmade_ ? D3DERR_INVALIDCALL : D3D_OK;
}

// Surfaces.

GLSurface::GLSurface(GLDevice* device, GLTexture* texture, UINT level)
    : GLResource(device), kind_(Kind::TextureLevel), width_(texture->LevelWidth(level)),
      height_(texture->LevelHeight(level)), format_(texture->Format()), texture_(texture), level_(level) {
    // Keeps the texture alive as long as the surface; the destructor gives the reference back.
    texture_->AddRef();
}

// Makes a renderbuffer for use as a render or depth target; samples = 0 gives a single-sampled
// one.
GLSurface::GLSurface(GLDevice* device, UINT width, UINT height, const GLFormatInfo& format, int samples,
                     bool lockable)
    : GLResource(device), kind_(Kind::Renderbuffer), width_(width), height_(height), format_(format),
      samples_(samples), lockable_(lockable) {
    GLApi& gl = GL();
    gl.GenRenderbuffers(1, &renderbuffer_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format.internalFormat,
                                      static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
}

// Covers kinds without an OpenGL object of their own. System memory gets zeroed rows now, while a
// window surface gets memory only while it is locked.
GLSurface::GLSurface(GLDevice* device, UINT width, UINT height, const GLFormatInfo& format, Kind kind)
    : GLResource(device), kind_(kind), width_(width), height_(height), format_(format), lockable_(true) {
    if (kind_ != Kind::SystemMemory) return;
    memory_.assign(static_cast<size_t>(GL_RowPitch(format, static_cast<int>(width))) *
                       GL_RowCount(format, static_cast<int>(height)),
                   0);
}

// The caller takes over the returned object, as release gives up the unique_ptr's hold.
GLSurface* GLSurface::MakeWindow(GLDevice* device, UINT width, UINT height, const GLFormatInfo& format) {
    return std::make_unique<GLSurface>(device, width, height, format, Kind::Window).release();
}

// The texture is released last, because that may be its final reference.
GLSurface::~GLSurface() {
    if (Device()) {
        Device()->Unbind(this);
        DropGL();
    }
    if (texture_) texture_->Release();
}

void GLSurface::DropGL() {
    if (renderbuffer_) {
        if (Device()) Device()->MakeCurrent();
        GL().DeleteRenderbuffers(1, &renderbuffer_);
    }
    renderbuffer_ = 0;
}

HRESULT GLSurface::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    const D3DPOOL pool = kind_ == Kind::SystemMemory ? D3DPOOL_SYSTEMMEM : D3DPOOL_DEFAULT;
    const DWORD usage = format_.depth ? D3DUSAGE_DEPTHSTENCIL : D3DUSAGE_RENDERTARGET;
    *desc = {format_.format, 1, usage, pool, samples_, 0, width_, height_};
    return D3D_OK;
}

// Attaches to whatever framebuffer is bound to target. A window surface does nothing here, so its
// caller has to draw to the default framebuffer instead.
void GLSurface::Attach(GLenum attachment, GLenum target) const {
    GLApi& gl = GL();
    if (kind_ == Kind::TextureLevel) {
        gl.FramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture_->Name(),
                                static_cast<GLint>(level_));
        // OpenGL has separate depth and stencil attachment points, so a combined format is
        // attached to both.
        if (HasStencil(format_) && attachment == GL_DEPTH_ATTACHMENT)
            gl.FramebufferTexture2D(target, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, texture_->Name(),
                                    static_cast<GLint>(level_));
    } else if (kind_ == Kind::Renderbuffer) { // the window's surfaces cannot join a framebuffer object
        gl.FramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, renderbuffer_);
        if (HasStencil(format_) && attachment == GL_DEPTH_ATTACHMENT)
            gl.FramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer_);
    }
}

// Surfaces on a texture level use the texture's lock and its rules. The others hand out a pointer
// into a copy of the whole surface, read back first for render targets, so the pitch is the full
// row even for a small rectangle.
HRESULT GLSurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (!locked || locked_) return D3DERR_INVALIDCALL;
    if (kind_ == Kind::TextureLevel) {
        const HRESULT hr = texture_->LockRect(level_, locked, rect, flags);
        locked_ = SUCCEEDED(hr);
        return hr;
    }
    if (!lockable_ || format_.depth || format_.compressed) return D3DERR_INVALIDCALL;
    const int pitch = GL_RowPitch(format_, static_cast<int>(width_));
    if (kind_ == Kind::Renderbuffer || kind_ == Kind::Window) {
        // A lockable render target: its pixels are read when it is locked.
        memory_.assign(static_cast<size_t>(pitch) * height_, 0);
        if (!Device() ||
            !Device()->ReadSurface(*this, RECT{0, 0, static_cast<LONG>(width_), static_cast<LONG>(height_)},
                                   memory_.data(), pitch))
            return D3DERR_INVALIDCALL;
    }
    const RECT r = rect ? *rect : RECT{0, 0, static_cast<LONG>(width_), static_cast<LONG>(height_)};
    // A rectangle outside the surface is refused, whereas a texture lock would clip it.
    if (r.left < 0 || r.top < 0 || r.right > static_cast<LONG>(width_) ||
        r.bottom > static_cast<LONG>(height_))
        return D3DERR_INVALIDCALL;
    locked->Pitch = pitch;
    locked->pBits = memory_.data() + static_cast<size_t>(r.top) * pitch + r.left * format_.bytesPerPixel;
    locked_ = true;
    lockReadOnly_ = (flags & D3DLOCK_READONLY) != 0;
    lockRect_ = r;
    return D3D_OK;
}

HRESULT GLSurface::UnlockRect() {
    if (!locked_) return D3DERR_INVALIDCALL;
    // Cleared before the write back, so the surface can be locked again even when that fails.
    locked_ = false;
    if (kind_ == Kind::TextureLevel) return texture_->UnlockRect(level_);
    if (kind_ == Kind::SystemMemory) return D3D_OK;
    // A lockable render target: what was written goes back to it, and no copy stays.
    HRESULT hr = D3D_OK;
    if (!lockReadOnly_ && Device()) {
        const int pitch = GL_RowPitch(format_, static_cast<int>(width_));
        // Sends just the locked rectangle; the pointer skips to its first texel and the pitch
        // stays that of the full row.
        hr = Device()->WriteSurface(*this, lockRect_,
                                    memory_.data() + static_cast<size_t>(lockRect_.top) * pitch +
                                        static_cast<size_t>(lockRect_.left) * format_.bytesPerPixel,
                                    pitch);
    }
    // Swapping with an empty vector gives the memory back, while clear would keep its capacity.
    std::vector<uint8_t>().swap(memory_);
    return hr;
}

// Vertex buffers.

GLVertexBuffer::GLVertexBuffer(GLDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
    : GLResource(device), length_(length), usage_(usage), fvf_(fvf), pool_(pool) {
    GLApi& gl = GL();
    gl.GenBuffers(1, &name_);
    gl.BindBuffer(GL_ARRAY_BUFFER, name_);
    // Reserves storage without contents; the data comes through Lock.
    gl.BufferData(GL_ARRAY_BUFFER, length, nullptr, BufferUsage(usage));
}

GLVertexBuffer::~GLVertexBuffer() {
    if (Device()) {
        Device()->Unbind(this);
        DropGL();
    }
}

void GLVertexBuffer::DropGL() {
    if (name_ && Device()) {
        Device()->MakeCurrent();
        GLApi& gl = GL();
        // A buffer destroyed while locked is unmapped first, so the pointer the caller got from
        // Lock is dead from here on.
        if (mapped_) {
            gl.BindBuffer(GL_ARRAY_BUFFER, name_);
            gl.UnmapBuffer(GL_ARRAY_BUFFER);
        }
        gl.DeleteBuffers(1, &name_);
    }
    // Reset even without a device, so a later Lock or Unlock is refused.
    mapped_ = nullptr;
    name_ = 0;
}

// Maps part of the buffer straight into the caller's memory. One lock at a time, and drawing from
// the buffer has to wait until Unlock.
HRESULT GLVertexBuffer::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    // Testing offset here keeps length_ - offset from wrapping below zero.
    if (!data || mapped_ || !name_ || !Device() || offset > length_) return D3DERR_INVALIDCALL;
    // Size 0 means the rest of the buffer.
    if (size == 0) size = length_ - offset;
    // Compared by subtraction, as offset + size could overflow: with length 100 and offset 60, a
    // size of 50 exceeds the 40 left.
    if (size > length_ - offset) return D3DERR_INVALIDCALL;
    Device()->MakeCurrent();
    GLApi& gl = GL();
    // Without flags the map is synchronised and keeps the old contents, so it may wait for draws
    // that use the buffer.
    GLbitfield access = GL_MAP_WRITE_BIT;
    gl.BindBuffer(GL_ARRAY_BUFFER, name_);
    if (flags & D3DLOCK_READONLY) {
        access = GL_MAP_READ_BIT;
    } else if (flags & D3DLOCK_DISCARD) {
        // Direct3D renames a discarded buffer; orphaning the storage does the same without waiting for
        // draws that still read the old contents.
        gl.BufferData(GL_ARRAY_BUFFER, length_, nullptr, BufferUsage(usage_));
        // The storage is fresh and no draw reads it, so there is nothing to wait for.
        access |= GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    } else if (flags & D3DLOCK_NOOVERWRITE) {
        // The caller promises to leave alone what earlier draws use. The locked range loses its
        // old contents, so it has to be written anew.
        access |= GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    }
    mapped_ = gl.MapBufferRange(GL_ARRAY_BUFFER, offset, size, access);
    if (!mapped_) return D3DERR_INVALIDCALL;
    *data = mapped_;
    return D3D_OK;
}

HRESULT GLVertexBuffer::Unlock() {
    if (!mapped_ || !Device()) return D3DERR_INVALIDCALL;
    Device()->MakeCurrent();
    GLApi& gl = GL();
    // Unmapping works on the bound buffer, and another may have been bound since Lock.
    gl.BindBuffer(GL_ARRAY_BUFFER, name_);
    gl.UnmapBuffer(GL_ARRAY_BUFFER);
    mapped_ = nullptr;
    return D3D_OK;
}

HRESULT GLVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = {0, usage_, pool_, length_, fvf_};
    return D3D_OK;
}

// Vertex layouts.

GLVertexLayout GL_LayoutFromFVF(DWORD fvf) {
    // An FVF implies the order of its fields, so offsets follow from adding up sizes. Position,
    // normal, diffuse and one texture set put them at 0, 12, 24 and 28, with a stride of 36.
    GLVertexLayout layout;
    UINT offset = 0;
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    if (position == D3DFVF_XYZ) {
        layout.attributes.push_back({0, 3, GL_FLOAT, GL_FALSE, offset, false});
        offset += 12;
    } else if (position == D3DFVF_XYZRHW || position == D3DFVF_XYZW) {
        // Both four-float positions take 16 bytes and feed the same attribute.
        layout.attributes.push_back({0, 4, GL_FLOAT, GL_FALSE, offset, false});
        offset += 16;
    }
    if (fvf & D3DFVF_NORMAL) {
        layout.attributes.push_back({3, 3, GL_FLOAT, GL_FALSE, offset, false});
        offset += 12;
    }
    if (fvf & D3DFVF_DIFFUSE) {
        // The last field marks Direct3D's packed colour, whose bytes lie in the order blue, green,
        // red, alpha.
        layout.attributes.push_back({1, 4, GL_UNSIGNED_BYTE, GL_TRUE, offset, true});
        layout.hasColour = true;
        offset += 4;
    }
    // Specular feeds no attribute, but its 4 bytes must be counted or the texture coordinates
    // would be read from the wrong place.
    if (fvf & D3DFVF_SPECULAR) offset += 4;
    const DWORD textures = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (DWORD t = 0; t < textures; ++t) {
        // The first set feeds location 2; further ones just add two floats each to the stride.
        if (t == 0) layout.attributes.push_back({2, 2, GL_FLOAT, GL_FALSE, offset, false});
        offset += 8;
    }
    layout.stride = offset;
    return layout;
}

// Reads elements up to the end marker with stream 0xFF; a null pointer gives an empty layout.
// Elements on other streams or with a type past the table are skipped.
GLVertexLayout GL_LayoutFromDeclaration(const D3DVERTEXELEMENT9* elements) {
    // Indexed by the element's Type, so the order has to follow Direct3D's: one to four floats,
    // packed colour, then the byte and short types.
    static constexpr struct {
        GLint size;
        GLenum type;
        GLboolean normalised;
        UINT bytes;
    } kTypes[] = {
        {1, GL_FLOAT, GL_FALSE, 4},  {2, GL_FLOAT, GL_FALSE, 8},        {3, GL_FLOAT, GL_FALSE, 12},
        {4, GL_FLOAT, GL_FALSE, 16}, {4, GL_UNSIGNED_BYTE, GL_TRUE, 4}, {4, GL_UNSIGNED_BYTE, GL_FALSE, 4},
        {2, GL_SHORT, GL_FALSE, 4},  {4, GL_SHORT, GL_FALSE, 8},        {4, GL_UNSIGNED_BYTE, GL_TRUE, 4}};
    GLVertexLayout layout;
    for (const D3DVERTEXELEMENT9* e = elements; e && e->Stream != 0xFF; ++e) {
        if (e->Stream != 0 || e->Type > D3DDECLTYPE_UBYTE4N) continue;
        const auto& t = kTypes[e->Type];
        // Counted before the location test, so data without an attribute still widens the vertex.
        // Taking the maximum lets elements come in any order: two shorts at offset 24 give at
        // least 28.
        layout.stride = std::max(layout.stride, static_cast<UINT>(e->Offset + t.bytes));
        const int location = GL_AttributeLocation(e->Usage, e->UsageIndex);
        if (location < 0) continue;
        // Location 1 is the first vertex colour; a second one at 11 does not count.
        if (location == 1) layout.hasColour = true;
        layout.attributes.push_back({static_cast<GLuint>(location), t.size, t.type, t.normalised, e->Offset,
                                     e->Type == D3DDECLTYPE_D3DCOLOR});
    }
    return layout;
}
