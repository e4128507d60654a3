/* hershey_peer: the peer the benchmark measures lumarint-fonts against, a
 * plain C program on Debian's libhersheyfont and cairo. It lays out a text
 * file in a Hershey font as lumarint-fonts text does (its scale, the
 * glyphs' own advances, lines 1.5 sizes apart, a pen a sixteenth of the
 * size wide and 1.5 pen widths of margin) and writes it in the text's own
 * order, unordered: SVG, PNG (8-bit grey, black on white, antialiased, 96
 * pixels to the inch) and PDF through cairo, HP-GL and G-code stroke by
 * stroke with stdio.
 *
 *   hershey_peer FORMAT FONT SIZE TEXT OUT
 *
 * FORMAT is svg, png, pdf, hpgl or gcode; FONT a Hershey font's name
 * (rowmans); SIZE the character height in pixels; TEXT a file of ASCII
 * lines. Exit status 0, or 1 with a message. */
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <hersheyfont.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct layout
{
    struct hershey_font* font;
    const char* text;
    size_t length;
    double size;
};

typedef void (*stroke_fn)(void* context, const double* xy, int points);

/* Calls emit for every stroke of the text, in its order, in pixels with y
 * downward from the first line's origin. A glyph point (x, y) of the
 * library, x from the glyph's left bound and y up from the baseline, is the
 * tool's glyph point (x + left, 9 - y). */
static void each_stroke(const struct layout* layout, stroke_fn emit, void* context)
{
    const double kx = layout->size / 24, ky = layout->size / 22;
    double pen = 0, line = 0;
    double xy[2 * 256];
    for (size_t i = 0; i < layout->length; ++i)
    {
        const unsigned char c = (unsigned char)layout->text[i];
        if (c == '\n')
        {
            pen = 0;
            line += 1.5 * layout->size;
            continue;
        }
        const struct hershey_glyph* glyph = hershey_font_glyph(layout->font, c);
        if (!glyph)
            continue;
        for (const struct hershey_path* path = glyph->paths; path; path = path->next)
        {
            const int points = path->nverts < 256 ? path->nverts : 256;
            for (int p = 0; p < points; ++p)
            {
                xy[2 * p] = pen + path->verts[p].x * kx;
                xy[2 * p + 1] = line + (11 - path->verts[p].y) * ky;
            }
            emit(context, xy, points);
        }
        pen += glyph->width * kx;
    }
}

struct box
{
    double left, top, right, bottom;
};

static void extend(void* context, const double* xy, int points)
{
    struct box* box = context;
    for (int p = 0; p < points; ++p)
    {
        box->left = fmin(box->left, xy[2 * p]);
        box->right = fmax(box->right, xy[2 * p]);
        box->top = fmin(box->top, xy[2 * p + 1]);
        box->bottom = fmax(box->bottom, xy[2 * p + 1]);
    }
}

struct cairo_target
{
    cairo_t* cr;
    double left, top;
};

static void cairo_stroke_points(void* context, const double* xy, int points)
{
    struct cairo_target* target = context;
    for (int p = 0; p < points; ++p)
        (p ? cairo_line_to : cairo_move_to)(target->cr, xy[2 * p] - target->left, xy[2 * p + 1] - target->top);
}

struct plotter_target
{
    FILE* out;
    double left, bottom, k; /* k: output units per pixel */
    int gcode;
};

static void plotter_stroke(void* context, const double* xy, int points)
{
    struct plotter_target* t = context;
    if (points < 2)
        return;
    for (int p = 0; p < points; ++p)
    {
        const double x = (xy[2 * p] - t->left) * t->k, y = (t->bottom - xy[2 * p + 1]) * t->k;
        if (t->gcode)
            fprintf(t->out, p == 0 ? "G0 Z5\nG0 X%.3f Y%.3f\nG1 Z0\n" : p == 1 ? "G1 X%.3f Y%.3f F1000\n" : "G1 X%.3f Y%.3f\n",
                    x, y);
        else
            fprintf(t->out, p == 0 ? "PU%ld,%ld" : p == 1 ? ";PD%ld,%ld" : ",%ld,%ld", lround(x), lround(y));
    }
    if (!t->gcode)
        fputs(";\n", t->out);
}

static int fail(const char* message, const char* what)
{
    fprintf(stderr, "hershey_peer: %s%s\n", message, what);
    return 1;
}

static char* read_file(const char* path, size_t* length)
{
    FILE* in = fopen(path, "rb");
    if (!in)
        return NULL;
    size_t capacity = 1 << 16, used = 0, got;
    char* data = malloc(capacity);
    while (data && (got = fread(data + used, 1, capacity - used, in)) > 0)
    {
        used += got;
        if (used == capacity)
            data = realloc(data, capacity *= 2);
    }
    fclose(in);
    *length = used;
    return data;
}

int main(int argc, char** argv)
{
    if (argc != 6)
        return fail("usage: hershey_peer FORMAT FONT SIZE TEXT OUT", "");
    const char *format = argv[1], *out = argv[5];
    struct layout layout = {hershey_font_load(argv[2]), NULL, 0, atof(argv[3])};
    if (!layout.font)
        return fail("cannot load the font ", argv[2]);
    layout.text = read_file(argv[4], &layout.length);
    if (!layout.text)
        return fail("cannot read ", argv[4]);

    struct box box = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    each_stroke(&layout, extend, &box);
    const double pen = layout.size / 16, margin = 1.5 * pen;
    const double left = box.left - margin, top = box.top - margin;
    const double width = box.right - box.left + 2 * margin, height = box.bottom - box.top + 2 * margin;

    if (!strcmp(format, "hpgl") || !strcmp(format, "gcode"))
    {
        const int gcode = !strcmp(format, "gcode");
        struct plotter_target target = {fopen(out, "wb"), left, top + height, (gcode ? 1 : 40) * 25.4 / 96, gcode};
        if (!target.out)
            return fail("cannot write ", out);
        fputs(gcode ? "G21 G90\n" : "IN;SP1;\n", target.out);
        each_stroke(&layout, plotter_stroke, &target);
        fputs(gcode ? "G0 Z5\nG0 X0 Y0\nM2\n" : "PU;SP0;\n", target.out);
        return fclose(target.out) == 0 ? 0 : fail("cannot write ", out);
    }

    cairo_surface_t* surface;
    const int png = !strcmp(format, "png");
    if (!strcmp(format, "svg"))
        surface = cairo_svg_surface_create(out, width, height);
    else if (!strcmp(format, "pdf"))
        surface = cairo_pdf_surface_create(out, width * 0.75, height * 0.75); /* a pixel is 3/4 point */
    else if (png)
        surface = cairo_image_surface_create(CAIRO_FORMAT_A8, (int)ceil(width), (int)ceil(height));
    else
        return fail("no such format: ", format);
    cairo_t* cr = cairo_create(surface);
    if (!strcmp(format, "pdf"))
        cairo_scale(cr, 0.75, 0.75);
    if (png)
    {
        /* Grey is the alpha: all opaque (white), the strokes cleared to black. */
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    }
    cairo_set_line_width(cr, pen);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    struct cairo_target target = {cr, left, top};
    each_stroke(&layout, cairo_stroke_points, &target);
    cairo_stroke(cr);
    cairo_destroy(cr);
    if (png && cairo_surface_write_to_png(surface, out) != CAIRO_STATUS_SUCCESS)
        return fail("cannot write ", out);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? 0 : fail("cannot write ", out);
}
