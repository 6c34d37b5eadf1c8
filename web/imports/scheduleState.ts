// The state of an update schedule on a given day, and the navigation badge's
// count of the schedules due, apart from the rest of the update centre's
// domain: the navigation shows the badge from the start, the update centre's
// page loads when first shown.

import type { UpdateSchedule, VoreviDocument } from "../document/types";

export type ScheduleState = "due" | "upcoming" | "inactive";

/** Due: active with a next occurrence on or before today; upcoming: active and later; inactive: stopped or completed. */
export function scheduleState(schedule: UpdateSchedule, today: string): ScheduleState {
  if (schedule.status !== "active" || schedule.nextOccurrence === null) return "inactive";
  return schedule.nextOccurrence <= today ? "due" : "upcoming";
}

/** The navigation badge: active schedules whose next occurrence is today or earlier. */
export function dueUpdateCount(document: VoreviDocument, today: string): number {
  return (document.updateSchedules ?? []).filter((schedule) => scheduleState(schedule, today) === "due").length;
}
