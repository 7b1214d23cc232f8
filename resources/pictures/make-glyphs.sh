#!/usr/bin/env bash
# Draws the button glyphs (20 x 20 PNG) with ImageMagick. Run from this folder
# after changing a glyph; the PNG files are kept in the repository.
set -euo pipefail
mkdir -p glyphs
glyph() { # name colour font size text
  convert -size 20x20 xc:none -font "$3" -pointsize "$4" -fill "$2" -gravity center \
    -annotate +0+0 "$5" -depth 8 "glyphs/$1.png"
}
shape() { # name draw-commands...
  local name=$1; shift
  convert -size 20x20 xc:none "$@" -depth 8 "glyphs/$name.png"
}
S=DejaVu-Sans; SB=DejaVu-Sans-Bold; SE=DejaVu-Serif-Bold-Italic
shape open -fill '#e8c040' -stroke '#806010' -draw 'polygon 2,6 7,6 9,8 17,8 17,16 2,16'
shape close -fill '#e8c040' -stroke '#806010' -draw 'polygon 2,6 7,6 9,8 17,8 17,16 2,16' \
  -stroke '#c00000' -strokewidth 2 -draw 'line 10,10 17,17' -draw 'line 17,10 10,17'
shape save -fill '#2050a0' -stroke '#102850' -draw 'rectangle 3,3 16,16' -stroke none \
  -fill white -draw 'rectangle 6,3 13,8' -fill '#c0c0c0' -draw 'rectangle 6,11 13,16'
shape print -fill '#f0f0f0' -stroke '#404040' -draw 'rectangle 6,2 14,8' -fill '#a0a0a0' \
  -draw 'rectangle 2,8 17,14' -fill white -draw 'rectangle 6,12 14,17'
shape view -fill white -stroke '#303030' -draw 'ellipse 10,10 8,5 0,360' -fill '#2060c0' -draw 'circle 10,10 10,13'
glyph evaluate '#006000' $SB 16 '✓'
glyph switch '#404040' $SB 15 '⇄'
shape split -fill white -stroke '#303030' -draw 'rectangle 2,3 17,16' -draw 'line 10,3 10,16'
glyph insert '#006000' $SB 18 '+'
glyph link '#0000c0' $SB 14 '∞'
shape images -fill '#a0d0ff' -stroke '#303030' -draw 'rectangle 2,3 17,16' -stroke none -fill '#308030' \
  -draw 'polygon 3,15 8,8 12,13 14,10 17,15' -fill '#f0d000' -draw 'circle 13,6 13,7'
glyph refresh '#006000' $SB 16 '↻'
glyph readlinks '#0000c0' $SB 12 'L+'
glyph closelinks '#c00000' $SB 12 'L×'
glyph italics black $SE 16 'I'
glyph bold black $SB 15 'B'
shape underline -font $SB -pointsize 14 -fill black -gravity center -annotate +0-1 'U' \
  -stroke black -draw 'line 5,17 14,17'
shape center -stroke black -draw 'line 3,4 16,4' -draw 'line 6,8 13,8' -draw 'line 3,12 16,12' -draw 'line 6,16 13,16'
glyph bullet black $SB 18 '•'
shape cell -fill white -stroke '#303030' -draw 'rectangle 2,3 17,16' -draw 'line 2,9 17,9' -draw 'line 9,3 9,16' \
  -fill '#ffe080' -draw 'rectangle 9,9 17,16'
shape color -fill red -draw 'rectangle 2,2 9,9' -fill '#00c000' -draw 'rectangle 10,2 17,9' \
  -fill blue -draw 'rectangle 2,10 9,17' -fill yellow -draw 'rectangle 10,10 17,17'
glyph font '#800000' $SE 16 'F'
glyph fontsize '#000080' $SB 13 'F3'
glyph back '#0000a0' $S 15 '◀'
glyph forward '#0000a0' $S 15 '▶'
shape browser -fill '#60a0e0' -stroke '#103060' -draw 'circle 10,10 10,2' -fill none \
  -draw 'ellipse 10,10 3,8 0,360' -draw 'line 2,10 18,10'
