// Feeds arbitrary connection descriptions to the connection design and its input check.
#include "fasteners/connection_design.h"
#include "fasteners/connection_input_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The codes' ranges as the callers use them: count values from first. The numbers stay as they come.
struct CodeRange {
    int ConnectionDescription::*field;
    unsigned count;
    int first;
};
const CodeRange kCodes[] = {
    {&ConnectionDescription::fastener_type, 49, -2},   {&ConnectionDescription::table_row, 32, -1},
    {&ConnectionDescription::material_1, 34, -14},     {&ConnectionDescription::material_2, 34, -14},
    {&ConnectionDescription::grade_1, 20, -1},         {&ConnectionDescription::grade_2, 20, -1},
    {&ConnectionDescription::service_class_1, 4, 0},   {&ConnectionDescription::service_class_2, 4, 0},
    {&ConnectionDescription::load_duration, 9, 0},     {&ConnectionDescription::steel_grade, 12, -1},
    {&ConnectionDescription::method, 3, 0},            {&ConnectionDescription::shear_planes, 3, 0},
};

} // namespace

#ifndef TAVO_FUZZ_WRITE_SEEDS

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ConnectionDescription c;
    std::memset(&c, 0, sizeof c);
    std::memcpy(&c, data, size < sizeof c ? size : sizeof c);
    for (const CodeRange& k : kCodes)
        c.*k.field = static_cast<int>(static_cast<unsigned>(c.*k.field) % k.count) + k.first;
    FastenerResult r;
    connection_input_check(c);
    connection_design_main(c, &r);
    return 0;
}

#else

// Built as a plain program by scripts/make-fuzz-seeds.sh: writes the joints of the fastener tests
// into the folder given, each code stored so that the harness's ranges give it back.
#include "joint_fixture.h"
#include <cstdio>
#include <string>

namespace {

void write_seed(const std::string& folder, const char* name, ConnectionDescription c)
{
    for (const CodeRange& k : kCodes) c.*k.field -= k.first;
    FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!f || std::fwrite(&c, sizeof c, 1, f) != 1) std::perror(name);
    if (f) std::fclose(f);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string out = argv[1];
    ConnectionDescription c = timber_joint(0, 4, 40, 60);   // pre-drilled nail, exact method
    c.f_u = 600;
    c.predrilled = 1;
    c.edge_flag_1 = 1;
    write_seed(out, "nail.bin", c);
    c = timber_joint(0, 4, 25, 25);   // nail too thin against splitting, two shear planes
    c.f_u = 600;
    c.shear_planes = 2;
    write_seed(out, "nail_thin.bin", c);
    c = timber_joint(1, 2, 30, 60);   // staple at 30 degrees, simplified method
    c.f_u = 900;
    c.length = 80;
    c.method = 0;
    c.fastener_angle_1 = c.fastener_angle_2 = 30;
    write_seed(out, "staple.bin", c);
    c = timber_joint(14, 8, 29, 100);   // screw, pre-drilled
    c.f_u = 600;
    c.predrilled = 1;
    write_seed(out, "screw.bin", c);
    c = timber_joint(11, 6, 40, 12.5);   // screw into plasterboard
    c.material_2 = 5;
    c.f_u = 600;
    write_seed(out, "screw_plasterboard.bin", c);
    c = timber_joint(44, 6, 40, 40);   // user screw with washer, stainless
    c.assy_user.d = 10;
    c.spax_user.d = 8;
    c.spax_user.length = 120;
    c.spax_user.washer_d = 30;
    c.washer_d = 30;
    c.stainless = 1;
    write_seed(out, "user_screw.bin", c);
    c = timber_joint(29, 12, 60, 60);   // dowel, both edges
    c.f_u = 360;
    c.edge_flag_1 = c.edge_flag_2 = 1;
    write_seed(out, "dowel.bin", c);
    c = timber_joint(29, 12, 12, 80);   // dowel through a steel plate, simplified method
    c.f_u = 360;
    c.method = 0;
    c.material_1 = 12;
    c.grade_1 = 0;
    write_seed(out, "dowel_steel_plate.bin", c);
    c = timber_joint(25, 65, 45, 75);   // ring connector with bolt 12, C24 and C30, end distance given
    c.grade_2 = 7;
    c.bolt_d = 12;
    c.f_u = 400;
    c.load_angle_2 = 90;
    c.end_distance = 130;
    write_seed(out, "ring_connector.bin", c);
    c = timber_joint(28, 95, 50, 80);   // toothed plate with bolt 16
    c.bolt_d = 16;
    c.f_u = 400;
    c.end_distance = 171;
    write_seed(out, "toothed_plate.bin", c);
    return 0;
}

#endif
