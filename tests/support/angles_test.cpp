/*
 * Runs the angle checks over tables of texts and compares both the verdict and the message on
 * stderr. Each test picks one notation and hands its table to expect_verdicts, which stores the
 * notation in the shared angle_units before the first check, since the checks are given just the
 * text and must find their units there.
 */
#include "support/angles.h"

#include "tests/support/typing.h"

namespace qor::test {
namespace {

struct angle_case {
    bool (*check)(std::string_view);
    std::string_view text;
    std::string_view complaint; ///< empty when the angle is accepted
};

class angles_test : public typing_test {
public:
    void expect_verdicts(angle_notation units, std::initializer_list<angle_case> cases) {
        angle_units = units;
        for (const auto& [check, text, complaint] : cases) {
            SCOPED_TRACE(text);
            testing::internal::CaptureStderr();
            const bool accepted = check(text);
            // The message must match to the last character, with one line break added, so the
            // trailing space of the grads complaint counts. An accepted angle must print nothing.
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      complaint.empty() ? "" : std::string{complaint} + '\n');
            EXPECT_EQ(accepted, complaint.empty());
        }
    }
};

TEST_F(angles_test, without_a_notation_everything_passes) {
    expect_verdicts(
        angle_notation::unchecked,
        {{check_angle, "720.9999"}, {check_quadrant_angle, "-5"}, {check_bearing_angle, "500"}});
}

// The four decimals are two digits of minutes and two of seconds: 10.0560 has 5 minutes and 60
// seconds, and 60 is already too many. A bearing of 999 or -999 passes while 360 does not.
TEST_F(angles_test, degrees_minutes_and_seconds_are_each_checked) {
    expect_verdicts(angle_notation::degrees,
                    {
                        {check_angle, "359.5959"},
                        {check_angle, " -45.3000"},
                        {check_angle, "0.2900"},
                        {check_angle, "360.0000", "Degrees out of range."},
                        {check_angle, "-360.0000", "Degrees out of range."},
                        {check_angle, "999", "Degrees out of range."},
                        {check_angle, "10.6000", "Minutes out of range."},
                        {check_angle, "10.0560", "Seconds out of range."},
                        {check_quadrant_angle, "90.3000"},
                        {check_quadrant_angle, "91.0000", "Degrees out of range."},
                        {check_quadrant_angle, "-0.3000", "Degrees out of range."},
                        {check_bearing_angle, "999.0000"},
                        {check_bearing_angle, "-999.0000"},
                        {check_bearing_angle, "360.0000", "Degrees out of range."},
                        {check_bearing_angle, "-1.7500", "Minutes out of range."},
                    });
}

// The limit itself still passes, 400 or, for a quadrant, 100. So does 10.99, because grads have a
// plain decimal fraction.
TEST_F(angles_test, grads_go_up_to_their_limit) {
    expect_verdicts(angle_notation::grads,
                    {
                        {check_angle, "-400"},
                        {check_angle, "10.99"},
                        {check_angle, "400.0001", "Grads out of range. "},
                        {check_quadrant_angle, "100"},
                        {check_quadrant_angle, "100.5", "Grads out of range. "},
                        {check_quadrant_angle, "-1", "Grads out of range. "},
                        {check_bearing_angle, "999"},
                        {check_bearing_angle, "401", "Grads out of range. "},
                    });
}

} // namespace
} // namespace qor::test
