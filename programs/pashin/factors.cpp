/*
 * Lets the user edit the factors, tests them and shows them, all on the shared `defaults` that the
 * conversion reads later. An interactive run passes two tests, the form's own and then the check;
 * any other run uses the stored factors and meets just the check. A supplementing factor of 0
 * means that the step is off, so it is exempt from the comparison with its weeding factor.
 */
#include "programs/pashin/factors.h"

#include "platform/text.h"
#include "support/defaults.h"
#include "support/messages.h"
#include "terrain/run.h"
#include "terrain/screens.h"

#include <string_view>

namespace qor {
namespace {

constexpr double most_linear_weeding = 20;
constexpr double most_angular_weeding = 45;
constexpr screen_area form_area{2, 1, 6, 78};

void run_factor_form(general_block& general, tin_block& tin) {
    // Takes the factor by reference, so that the field is tied to the block itself and not to a
    // copy.
    const auto factor = [](double& value) { return real_field(value, 5, 2); };
    const form_row rows[] = {
        {4, 5, "        Create contour data: ", switch_field(general.contour_data)},
        {5, 5, "      Linear Weeding Factor: ", factor(tin.linear_weeding)},
        {5, 45, "Angular: ", factor(tin.angular_weeding)},
        {6, 5, "Linear Supplementing Factor: ", factor(tin.linear_supplementing)},
        {6, 45, "Angular: ", factor(tin.angular_supplementing)},
    };
    show_label(2, 27, "Contour Point Data Defaults");
    run_form_or_abort(rows);
    // show_contour_factors writes to rows 3 to 6 as well, so the form must be gone by then.
    fill_area(form_area, label_colour);
}

/// Empty when the form's factors will do.
std::string_view form_complaint(const tin_block& tin) {
    if (tin.linear_weeding > most_linear_weeding)
        return "Invalid linear weeding factor.  Must be less than 20.";
    if (tin.angular_weeding > most_angular_weeding)
        return "Invalid angular weeding factor.  Must be less than 45.";
    // With a weeding factor of 5, supplementing by 0 or 6 is accepted and by 5 is refused. The
    // linear pair below follows the same rule.
    if (tin.angular_supplementing != 0 && tin.angular_supplementing <= tin.angular_weeding)
        return "Invalid angular supplementing factor.  Must be greater than weeding factor.";
    if (tin.linear_supplementing != 0 && tin.linear_supplementing <= tin.linear_weeding)
        return "Invalid linear supplementing factor.  Must be greater than weeding factor.";
    return {};
}

void show_factor(int row, std::string_view label, double factor) {
    constexpr int column = 20;
    show_label(row, column, label);
    // The value starts where the label ends: the 23 characters of the linear weeding label put it
    // in column 43. It is padded to 7 characters, so 3.5 appears with three blanks before 3.50.
    show_value(row, column + static_cast<int>(label.size()), formatted("%7.2f", factor));
}

} // namespace

void edit_contour_defaults() {
    // There is nobody to fill in the form, so the stored factors stay as they are.
    if (!defaults.general.interactive) return;
    for (;;) {
        run_factor_form(defaults.general, defaults.tin);
        // The form works on `defaults` directly, so after a complaint it opens again with the
        // refused entries. They are not stored until one round passes without a complaint.
        const std::string_view complaint = form_complaint(defaults.tin);
        if (complaint.empty()) break;
        message(complaint);
    }
    store_defaults(defaults.tin, defaults.general);
}

// Each test asks for what is right, so that a stored factor that is no number fails it.
void check_contour_factors() {
    const tin_block& tin = defaults.tin;
    if (!(tin.linear_weeding <= most_linear_weeding))
        fatal_error("Linear weeding factor is too large! (Max = 20.0)");
    if (!(tin.angular_weeding <= most_angular_weeding))
        fatal_error("Angular weeding factor is too large! (Max = 45.0)");
    // Equal factors pass here, although the form refuses them: a stored pair of 3 and 3 does not
    // end the run.
    if (!(tin.linear_supplementing == 0 || tin.linear_supplementing >= tin.linear_weeding))
        fatal_error("Linear weeding factor must be less than linear supplementing factor.");
    if (!(tin.angular_supplementing == 0 || tin.angular_supplementing >= tin.angular_weeding))
        fatal_error("Angular weeding factor must be less than angular supplementing factor.");
}

void show_contour_factors() {
    show_label(1, 25, "Converting Contour Data");
    show_factor(3, "Linear Weeding Factor: ", defaults.tin.linear_weeding);
    show_factor(4, "Angular Weeding Factor: ", defaults.tin.angular_weeding);
    show_factor(5, "Linear Supplementing Factor: ", defaults.tin.linear_supplementing);
    show_factor(6, "Angular Supplementing Factor: ", defaults.tin.angular_supplementing);
    show_label(7, 20,
               defaults.general.contour_data ? "Producing contour breakline output."
                                             : "Producing random point output.");
}

} // namespace qor
