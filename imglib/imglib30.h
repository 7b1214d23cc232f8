/* The program's image library: decodes BMP, GIF, PCX, JPEG and PNG files.
 * C linkage; these six functions are the library's only exports. */
#ifndef IMGLIB30_H
#define IMGLIB30_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of every entry point. */
enum {
    IMG_DONE = 1,      /* decoded */
    IMG_STOPPED = 0,   /* the progress callback answered 0 */
    IMG_UNREADABLE = -1,
    IMG_CORRUPT = -2,  /* not this format, or damaged */
    IMG_TOO_BIG = -3   /* over a size limit, or out of memory */
};

/* Formats reported by FILEINFO (from the file's signature). */
enum { IMG_FMT_UNKNOWN = 0, IMG_FMT_BMP = 1, IMG_FMT_GIF = 2, IMG_FMT_PCX = 3, IMG_FMT_JPG = 4, IMG_FMT_PNG = 5 };

/* A decoded picture, one malloc block: rows top first, each `stride` bytes
 * (a multiple of 4). bits is 24 (bytes red, green, blue) or 8 (palette indexes). */
typedef struct ImgBitmap {
    int32_t width;
    int32_t height;
    int32_t bits;
    int32_t stride;
    uint8_t rows[];
} ImgBitmap;

/* The palette of an 8-bit bitmap, one malloc block; none for 24 bits. */
typedef struct ImgPalette {
    int32_t count; /* at most 256 */
    uint8_t rgb[][3];
} ImgPalette;

/* Called before the first row and at least every 64 rows: 0 stops the decode. */
typedef int16_t (*ImgProgress)(void);

/* resolution: 24 gives RGB, 8 and 4 give one index byte per pixel with at most
 * 256 or 16 palette entries: the file's own palette when it fits, else the
 * 6x6x6 cube (index 36r + 6g + b) or the 16 VGA colours. dither: 0 nearest,
 * 1 ordered, 2 error diffusion. The caller frees both blocks with free().
 * Files above 128 MiB, sides above 32767 and pictures above 128 MiB of pixels
 * give IMG_TOO_BIG. On any result but IMG_DONE both out pointers are null and
 * nothing stays allocated. showErrors is accepted for the callers' sake; the
 * library never shows anything. */
int16_t READGIFFILE(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap,
                    ImgPalette **palette, ImgProgress progress, int16_t showErrors);
int16_t READBMPFILE(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap,
                    ImgPalette **palette, ImgProgress progress, int16_t showErrors);
int16_t READPCXFILE(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap,
                    ImgPalette **palette, ImgProgress progress, int16_t showErrors);
int16_t READPNGFILE(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap,
                    ImgPalette **palette, ImgProgress progress, int16_t showErrors);
/* scale 1 is full size. */
int16_t READJPGFILE(const char *file, int16_t resolution, int16_t scale, int16_t dither,
                    ImgBitmap **bitmap, ImgPalette **palette, ImgProgress progress,
                    int16_t showErrors);
/* Reads the header only; the format comes from the signature, not the name. */
int16_t FILEINFO(const char *file, int32_t *width, int32_t *height, int32_t *bitsPerPixel,
                 int32_t *format);

/* Function types for binding the library at run time. */
typedef int16_t (*ImgReadFn)(const char *, int16_t, int16_t, ImgBitmap **, ImgPalette **,
                             ImgProgress, int16_t);
typedef int16_t (*ImgReadJpgFn)(const char *, int16_t, int16_t, int16_t, ImgBitmap **,
                                ImgPalette **, ImgProgress, int16_t);
typedef int16_t (*ImgFileInfoFn)(const char *, int32_t *, int32_t *, int32_t *, int32_t *);

#ifdef __cplusplus
}
#endif

#endif
