# The example site: a hill, and a valley with a stream that runs south.
# awk -v part=NAME -f site.awk prints one of the files that the drawing program would write.

function stream_x(y) { return 285 + 28 * sin(y / 52) }

function ground(x, y,    hill, valley) {
    hill = 30 * exp(-((x - 125) ^ 2 + 1.3 * (y - 165) ^ 2) / 6500)
    valley = 9 * exp(-((x - stream_x(y)) / 42) ^ 2)
    return 106 + 0.03 * y + hill - valley
}

# Every awk has its own rand(), and the site should be the same everywhere.
function jitter() {
    seed = seed * 16807 % 2147483647
    return seed / 2147483647 - 0.5
}

function place(x, y) { return sprintf("%.3f %.3f", east + x, north + y) }
function spot(x, y) { return sprintf("%s %.3f", place(x, y), ground(x, y)) }

# A rounded plot of land, with a bay in its southern side.
function is_surveyed(x, y) {
    return ((x - 200) / 200) ^ 4 + ((y - 150) / 150) ^ 4 < 1 && (x - 150) ^ 2 + (y + 20) ^ 2 > 75 ^ 2
}

function survey(    row, column, x, y, number) {
    for (row = 0; row <= 300; row += 13)
        for (column = 0; column <= 400; column += 13) {
            x = column + 9 * jitter()
            y = row + 9 * jitter()
            if (is_surveyed(x, y) && (x - stream_x(y)) ^ 2 > 16)
                printf "%-8s%-20s%-10d%-12.3f%-24.3f%-24.3f\n",
                    "GS", "ground shot", ++number, ground(x, y), east + x, north + y
        }
}

function faults(    y) {
    print "The bed of the stream"
    for (y = 290; y >= 2; y -= 12)
        print (y == 290 ? "S" : " ") spot(stream_x(y), y)
}

function edits() {
    print "AP " spot(125, 165)
    print "AL " place(125, 165) " " place(160, 135)
}

function drops(    i) {
    for (i = 0; i < 7; i++) {
        print place(130 + 25 * cos(i / 4.5 - 0.6), 165 + 25 * sin(i / 4.5 - 0.6))
        print place(365, 75 + 28 * i)
    }
}

function road() {
    print place(45, 95) " " place(200, 85)
    print place(200, 85) " " place(360, 130)
}

function sections(    y) {
    print "GROUP\nValley"
    for (y = 100; y <= 220; y += 60)
        printf "Y%d\n%.3f,%.3f\n%.3f,%.3f\n", y, east + 20, north + y, east + 380, north + y
}

# The contours of a planned mound on the hill, and of one on the neighbour's land.
function mound(centre_x, centre_y,    level, i) {
    for (level = 0; level < 6; level++) {
        printf "0\nPOLYLINE\n8\nDESIGN\n66\n1\n70\n1\n30\n%d\n", 144 - 2 * level
        for (i = 0; i < 24; i++)
            printf "0\nVERTEX\n8\nDESIGN\n10\n%.3f\n20\n%.3f\n30\n%d\n",
                east + centre_x + (8 + 7 * level) * cos(i * pi / 12),
                north + centre_y + (6 + 6 * level) * sin(i * pi / 12), 144 - 2 * level
        print "0\nSEQEND"
    }
}

function design() {
    print "0\nSECTION\n2\nENTITIES"
    mound(125, 165)
    mound(-200, 165)
    print "0\nENDSEC\n0\nEOF"
}

BEGIN {
    east = 500000; north = 4100000; seed = 2024; pi = atan2(0, -1)
    if (part == "survey") survey()
    else if (part == "faults") faults()
    else if (part == "edits") edits()
    else if (part == "drops") drops()
    else if (part == "road") road()
    else if (part == "sections") sections()
    else if (part == "design") design()
    else if (part == "fence") print place(0, 0), place(400, 0), place(400, 300), place(0, 300)
    else if (part == "grid") print place(30, 70), place(370, 260), 0, 10, 10
    else if (part == "checks") print place(125, 165), place(140, 150), place(100, 175)
    else if (part == "old") print spot(0, 0) "\n" spot(50, 0) "\n" spot(0, 50)
    else exit 1
}
