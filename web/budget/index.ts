// Public surface of the budget planner: records and their operations, the
// occurrence calendar, linked entries, the month computation, transfers,
// projections and the flow data. Pure functions over the document.
export * from "./model";
export * from "./calendar";
export * from "./goals";
export * from "./links";
export * from "./month";
export * from "./transfers";
export * from "./projection";
export * from "./flows";
export * from "./ledger";
export * from "./editing";
