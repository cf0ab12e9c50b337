# The four workloads of bench/peer in the peer engine, one per run:
#   godot3-server --path bench/peer/godot -s workloads.gd --fixed-fps 60 -- WORKLOAD
# WORKLOAD is dispatch, tweens, waits or triggers; the run prints "result <microseconds>" (per
# frame, or for the whole wait) and quits. --fixed-fps runs frames back to back with a fixed
# delta, as the Firebell side steps its frames; the trigger field runs at --fixed-fps 50, so each
# frame is one physics step of 0.02 s, as on the Firebell side.
extends SceneTree

const COUNT = 10000
const WARM_FRAMES = 30
const TIMED_FRAMES = 300

const Spinner = preload("res://spinner.gd")
const Counter = preload("res://counter.gd")
const Blinker = preload("res://blinker.gd")
const Waiter = preload("res://waiter.gd")
const Field = preload("res://field.gd")

var workload = ""
var frame = 0
var started_at = 0
var waiter = null
var field = null


func _initialize():
    var args = OS.get_cmdline_args()
    workload = args[args.size() - 1]
    match workload:
        "dispatch":
            # Three scripts mixed, three a parent, as the Firebell side has three components an
            # object.
            for i in range(COUNT):
                var node = Node.new()
                node.set_script([Spinner, Counter, Blinker][i % 3])
                root.add_child(node)
        "tweens":
            var tween = Tween.new()
            root.add_child(tween)
            for i in range(COUNT):
                var box = Spatial.new()
                root.add_child(box)
                var f = float(i)
                box.translation = Vector3(f, 0, -f)
                tween.interpolate_property(box, "translation", box.translation,
                        Vector3(-f, f, f), 1e6, Tween.TRANS_QUAD, Tween.EASE_OUT)
            tween.start()
        "waits":
            waiter = Waiter.new()
            root.add_child(waiter)
        "triggers":
            field = Field.new()
            root.add_child(field)
        _:
            print("unknown workload ", workload)
            quit(2)


func _idle(_delta):
    frame += 1
    if workload == "waits":
        if frame == WARM_FRAMES:
            waiter.start(self, COUNT)
            started_at = OS.get_ticks_usec()
        elif frame > WARM_FRAMES and waiter.woken == COUNT:
            print("result ", OS.get_ticks_usec() - started_at)
            quit()
        return false
    if frame == WARM_FRAMES:
        started_at = OS.get_ticks_usec()
    elif frame == WARM_FRAMES + TIMED_FRAMES:
        print("result ", float(OS.get_ticks_usec() - started_at) / TIMED_FRAMES)
        if field:
            print("events ", field.events, " in ", field.step, " steps")
        quit()
    return false
